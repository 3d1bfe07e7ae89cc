#include "dlgfile/DialogFileReader.h"

#include "dlgfile/DialogFaultText.h"
#include "dlgfile/DialogTextDecoding.h"
#include "dlgfile/DialogTextParser.h"

#include <QDir>
#include <QFile>

namespace vantrel {

namespace {

QString shownFileName(const QString &path) { return QDir::toNativeSeparators(path); }

DialogFileLoad failedFor(const QString &fileName, const QString &fault)
{
    return DialogFileLoad::failed(DialogFaultText::forFile(fileName, fault));
}

} // namespace

DialogFileLoad loadDialogFile(const QString &path, const QLocale &locale, const TwipScale &screen)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failedFor(shownFileName(path), DialogFaultText::cannotOpen(file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failedFor(shownFileName(path), DialogFaultText::cannotRead(file.errorString()));
    return readDialogFile(bytes, shownFileName(path), locale, screen);
}

DialogFileLoad readDialogFile(const QByteArray &bytes, const QString &fileName, const QLocale &locale,
                              const TwipScale &screen)
{
    DialogTextParse parse = parseDialogText(decodeDialogFileBytes(bytes), locale, screen);
    if (!parse.succeeded())
        return failedFor(fileName, parse.fault);
    return DialogFileLoad::loaded(std::move(parse.records));
}

} // namespace vantrel
