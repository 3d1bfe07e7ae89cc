#pragma once

#include "dlgfile/ControlRecord.h"

#include <QList>
#include <QString>

namespace vantrel {

// The outcome of loading a dialog file: either every record of the file, or
// one message for the user. A failed load has no records, so nothing can be
// created from a file that cannot be loaded as a whole.
class DialogFileLoad {
public:
    static DialogFileLoad loaded(QList<ControlRecord> records);
    static DialogFileLoad failed(QString errorMessage);

    bool succeeded() const { return m_errorMessage.isEmpty(); }
    // In file order; empty when the load failed.
    const QList<ControlRecord> &records() const { return m_records; }
    // Names the file and says what is wrong with it; empty on success.
    const QString &errorMessage() const { return m_errorMessage; }

private:
    DialogFileLoad() = default;

    QList<ControlRecord> m_records;
    QString m_errorMessage;
};

} // namespace vantrel
