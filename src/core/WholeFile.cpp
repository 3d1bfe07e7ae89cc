#include "core/WholeFile.h"

#include "core/LargePages.h"

#include <QFile>
#include <QFileInfo>

namespace vantrel {

namespace {

// Files at least this large are read into room taken in large pages where
// the system gives them.
constexpr qint64 largePagesFrom = qint64(8) << 20;

// The whole file: at the size it has, then whatever it grew by meanwhile.
QByteArray readLargeFile(QFile &file, qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    preferLargePages(bytes.data(), size_t(size));
    qint64 got = 0;
    while (got < size) {
        const qint64 read = file.read(bytes.data() + got, size - got);
        if (read <= 0)
            break;
        got += read;
    }
    bytes.truncate(got);
    if (got == size && file.error() == QFileDevice::NoError)
        bytes += file.readAll();
    return bytes;
}

} // namespace

QString fileCannotBeOpened(const QString &reason)
{
    return QStringLiteral("The file cannot be opened: %1.").arg(reason);
}

QString fileCannotBeRead(const QString &reason)
{
    return QStringLiteral("The file cannot be read: %1.").arg(reason);
}

WholeFile readWholeFile(const QString &path)
{
    // A folder is left to the system, which names the fault in its own words.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile() && !info.isDir())
        return {{}, fileCannotBeOpened(QStringLiteral("it is not a regular file"))};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, fileCannotBeOpened(file.errorString())};
    const qint64 size = file.size();
    QByteArray bytes = size >= largePagesFrom ? readLargeFile(file, size) : file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, fileCannotBeRead(file.errorString())};
    return {std::move(bytes), {}};
}

} // namespace vantrel
