#pragma once

#include "core/TwipScale.h"
#include "dlgfile/ControlRecord.h"
#include "dlgfile/DialogBlockFinder.h"
#include "dlgfile/DialogFaultText.h"
#include "dlgfile/FieldMatches.h"

#include <array>

namespace vantrel {

// What reading a block needs besides the file's text.
struct BlockReadSettings {
    QString decimalPoint; // of the user's regional settings
    TwipScale screen;     // of the screen a form block's window goes on
};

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
    // text: the whole file, which the messages need for the word that closed
    // the block; number counts blocks from 1, and line is where it starts.
    DialogBlockReader(QStringView text, DialogBlock block, int number, int line, BlockReadSettings settings);

    BlockReading read() const;

private:
    QStringView blockText() const { return m_text.sliced(m_block.start, m_block.length); }
    BlockLabel label(const FieldMatches &kind) const;
    QString closingWord() const;

    QString missingKeysFault(const BlockLabel &label, const std::array<FieldMatches, 6> &fields) const;
    QString quotesFault(const BlockLabel &label, const std::array<FieldMatches, 6> &fields) const;
    QString numbersFault(const BlockLabel &label, const std::array<FieldMatches, 6> &fields,
                         ControlRecord &record) const;
    QString sizeFault(const BlockLabel &label, const ControlRecord &record) const;
    QString windowSizeFault(const BlockLabel &label, const ControlRecord &record) const;

    QStringView m_text;
    DialogBlock m_block;
    int m_number;
    int m_line;
    BlockReadSettings m_settings;
};

} // namespace vantrel
