#include "export/UnicodeFile.h"

#include <QSaveFile>
#include <QtEndian>

namespace vantrel {

namespace {

bool writeAll(QSaveFile &file, const char *data, qint64 size)
{
    return file.write(data, size) == size;
}

bool writeUtf16Le(QSaveFile &file, const QString &text)
{
    const qint64 bytes = text.size() * qint64(sizeof(char16_t));
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        return writeAll(file, reinterpret_cast<const char *>(text.utf16()), bytes);
    } else {
        // Swap in pieces so that a large document needs no second full copy.
        constexpr qsizetype chunk = 32768;
        char16_t buf[chunk];
        const auto *p = reinterpret_cast<const char16_t *>(text.constData());
        for (qsizetype done = 0; done < text.size(); done += chunk) {
            const qsizetype n = qMin(chunk, text.size() - done);
            qToLittleEndian<char16_t>(p + done, n, buf);
            if (!writeAll(file, reinterpret_cast<const char *>(buf), n * qint64(sizeof(char16_t))))
                return false;
        }
        return true;
    }
}

} // namespace

SaveResult saveUnicode(const QString &text, const QString &fileName)
{
    // QSaveFile writes beside the target and renames over it at commit, so a
    // full disk or a vanished folder never leaves a shortened Interface.xml.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    static const char bom[2] = {'\xFF', '\xFE'};
    // flush() before commit(): QSaveFile does not notice when the last
    // buffered bytes fail to reach the disk at commit time, and would rename
    // a shortened file over the old one.
    if (!writeAll(file, bom, 2) || !writeUtf16Le(file, text) || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, QString()};
}

} // namespace vantrel
