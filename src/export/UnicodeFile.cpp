/*
 * Encodes text as UTF-16 little-endian behind a byte-order mark and hands the bytes to
 * writeFileAtomically.
 */
#include "export/UnicodeFile.h"

#include <QtEndian>

namespace vantrel {

namespace {

QByteArray utf16LeWithBom(const QString &text)
{
    // Two bytes of mark, then two per UTF-16 unit, so "ab" takes six bytes.
    QByteArray bytes(2 + text.size() * qsizetype(sizeof(char16_t)), Qt::Uninitialized);
    bytes[0] = '\xFF';
    bytes[1] = '\xFE';
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data() + 2);
    return bytes;
}

} // namespace

FileWriteResult saveUnicode(const QString &text, const QString &fileName)
{
    return writeFileAtomically(fileName, utf16LeWithBom(text));
}

} // namespace vantrel
