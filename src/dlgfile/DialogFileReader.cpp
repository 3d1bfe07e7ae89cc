#include "dlgfile/DialogFileReader.h"

#include "dlgfile/DialogFaultText.h"
#include "dlgfile/DialogTextDecoding.h"
#include "dlgfile/DialogTextParser.h"
#include "dlgfile/WholeFile.h"

#include <QDir>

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
    const WholeFile file = readWholeFile(path);
    if (!file.fault.isEmpty())
        return failedFor(shownFileName(path), file.fault);
    return readDialogFile(file.bytes, shownFileName(path), locale, screen);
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
