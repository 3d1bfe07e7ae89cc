#include "designfile/DocumentLoader.h"

#include "designfile/DesignFileReader.h"
#include "dlgfile/DialogFileReader.h"
#include "dlgfile/DialogRecordApplier.h"
#include "core/WholeFile.h"
#include "xmlfile/InterfaceXmlReader.h"

#include <QDir>

namespace vantrel {

bool isDesignFilePath(const QString &path)
{
    return path.endsWith(QLatin1String(".vwd"), Qt::CaseInsensitive);
}

bool isInterfaceXmlFile(const QString &path)
{
    if (isDesignFilePath(path))
        return false;
    const WholeFile file = readWholeFile(path);
    return file.fault.isEmpty() && startsLikeXml(file.bytes);
}

FileLoad<DesignDocument> loadDocument(const QString &path, const FormSettings &windowWithoutForm,
                                      const QLocale &locale, const TwipScale &screen)
{
    if (isDesignFilePath(path))
        return loadDesignFile(path, screen);
    // Every Interface.xml has the same name, so only its content tells it.
    if (const WholeFile file = readWholeFile(path); file.fault.isEmpty() && startsLikeXml(file.bytes))
        return readInterfaceXml(file.bytes, QDir::toNativeSeparators(path), windowWithoutForm, screen);
    const DialogFileLoad load = loadDialogFile(path, locale, screen);
    if (!load.succeeded())
        return FileLoad<DesignDocument>::failed(load.errorMessage());
    Design design;
    const std::optional<FormSettings> form = applyDialogRecords(design, load.value());
    return FileLoad<DesignDocument>::loaded({form.value_or(windowWithoutForm), design.state()});
}

} // namespace vantrel
