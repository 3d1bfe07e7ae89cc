#include "dlgfile/WholeFile.h"

#include "dlgfile/DialogFaultText.h"

#include <QFile>
#include <QFileInfo>

namespace vantrel {

WholeFile readWholeFile(const QString &path)
{
    // A folder is left to the system, which names the fault in its own words.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile() && !info.isDir())
        return {{}, DialogFaultText::cannotOpen(QStringLiteral("it is not a regular file"))};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, DialogFaultText::cannotOpen(file.errorString())};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, DialogFaultText::cannotRead(file.errorString())};
    return {std::move(bytes), {}};
}

} // namespace vantrel
