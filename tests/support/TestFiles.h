#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vantrel::test {

// The whole file, or nothing when it cannot be read.
inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of a UTF-16 LE file with a byte-order mark, without the mark.
inline QString utf16DocumentText(const QString &path)
{
    const QByteArray bytes = readAll(path);
    if (bytes.size() < 2)
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

} // namespace vantrel::test
