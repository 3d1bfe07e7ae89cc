#include "xmlfile/UnicodeFile.h"

#include <QtEndian>

namespace vantrel {

FileWriteResult saveUnicode(const QString &text, const QString &fileName, FileWriteMode mode)
{
    static constexpr char bom[2] = {'\xFF', '\xFE'};
    const qsizetype byteCount = text.size() * qsizetype(sizeof(char16_t));
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        // The text's own storage is already the file's bytes: no copy of a
        // document that may run to tens of megabytes.
        return writeFileAtomically(fileName, {QByteArrayView(bom, 2),
                                              QByteArrayView(reinterpret_cast<const char *>(text.utf16()), byteCount)},
                                   mode);
    } else {
        QByteArray swapped(byteCount, Qt::Uninitialized);
        qToLittleEndian<char16_t>(text.utf16(), text.size(), swapped.data());
        return writeFileAtomically(fileName, {QByteArrayView(bom, 2), swapped}, mode);
    }
}

} // namespace vantrel
