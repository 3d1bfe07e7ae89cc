#pragma once

#include "dlgfile/ControlRecord.h"
#include "dlgfile/DialogBlockFinder.h"
#include "dlgfile/DialogFaultText.h"
#include "dlgfile/FieldMatches.h"

#include <array>

namespace vantrel {

// The record read from one block, or what keeps it from being read.
struct BlockReading {
    ControlRecord record;
    QString fault; // for the user; empty when the record was read
};

// Reads one block into a record and checks everything that would keep a
// control from being made from it, so that a load either fails before
// anything is created or creates every control.
class DialogBlockReader {
public:
    // text: the whole file, which the messages need for line numbers and for
    // the word that closed the block; number counts blocks from 1.
    DialogBlockReader(QStringView text, DialogBlock block, int number, QString decimalPoint);

    BlockReading read() const;

private:
    QStringView blockText() const { return m_text.sliced(m_block.start, m_block.length); }
    BlockLabel label(const FieldMatches &kind) const;
    int line() const;
    QString closingWord() const;

    QString missingKeysFault(const BlockLabel &label, const std::array<FieldMatches, 6> &fields) const;
    QString quotesFault(const BlockLabel &label, const std::array<FieldMatches, 6> &fields) const;
    QString numbersFault(const BlockLabel &label, const std::array<FieldMatches, 6> &fields,
                         ControlRecord &record) const;
    QString sizeFault(const BlockLabel &label, const ControlRecord &record) const;

    QStringView m_text;
    DialogBlock m_block;
    int m_number;
    QString m_decimalPoint;
};

} // namespace vantrel
