#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vantrel {

// The text of a dialog file's bytes. Files written by hand on Windows are in
// the ANSI code page, newer ones often in UTF-8, so bytes that are valid
// UTF-8 (after an optional byte-order mark) are read as UTF-8 and everything
// else as Windows-1252, which decodes any byte sequence.
QString decodeDialogFileBytes(const QByteArray &bytes);

// The text of a dialog file that starts with a UTF-16 byte-order mark, as
// some editors save one: FF FE for little-endian, FE FF for big-endian.
// None when the bytes start with neither, or the rest is not valid UTF-16.
std::optional<QString> decodeUtf16DialogFileBytes(const QByteArray &bytes);

} // namespace vantrel
