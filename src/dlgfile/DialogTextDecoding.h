#pragma once

#include <QByteArray>
#include <QString>

namespace vantrel {

// The text of a dialog file's bytes. Files written by hand on Windows are in
// the ANSI code page, newer ones often in UTF-8, so bytes that are valid
// UTF-8 (after an optional byte-order mark) are read as UTF-8 and everything
// else as Windows-1252, which decodes any byte sequence.
QString decodeDialogFileBytes(const QByteArray &bytes);

} // namespace vantrel
