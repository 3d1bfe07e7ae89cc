#pragma once

#include <QString>

namespace vantrel {

struct SaveResult {
    bool ok = false;
    QString error; // the system's reason, when not ok
};

// Writes the text as UTF-16 little-endian with the byte-order mark FF FE
// and no terminating zero. The new file replaces any earlier one only once
// it is complete: when creating or writing fails, an existing file of that
// name keeps its old bytes.
SaveResult saveUnicode(const QString &text, const QString &fileName);

} // namespace vantrel
