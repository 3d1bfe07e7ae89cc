#include "core/WholeFile.h"

#include <QFile>
#include <QFileInfo>

namespace vantrel {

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
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, fileCannotBeRead(file.errorString())};
    return {std::move(bytes), {}};
}

} // namespace vantrel
