#include "designfile/DocumentLoader.h"

#include "designfile/DesignFaultText.h"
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

bool DocumentFile::replacesDesign() const
{
    return isDesignFilePath(path) || (whole.fault.isEmpty() && startsLikeXml(whole.bytes));
}

DocumentFile readDocumentFile(const QString &path) { return {path, readWholeFile(path)}; }

DialogFileLoad loadDialogFile(const DocumentFile &file, const QLocale &locale, const TwipScale &screen)
{
    // A file that could not be read is tried again by the dialog reader,
    // which words the fault as it always has.
    if (!file.whole.fault.isEmpty())
        return loadDialogFile(file.path, locale, screen);
    return readDialogFile(file.whole.bytes, QDir::toNativeSeparators(file.path), locale, screen);
}

FileLoad<DesignDocument> loadDocument(const QString &path, const FormSettings &windowWithoutForm,
                                      const QLocale &locale, const TwipScale &screen)
{
    // A design file is read by its own reader, which gives back the memory
    // of the text as it reads it.
    if (isDesignFilePath(path))
        return loadDesignFile(path, screen);
    return loadDocument(readDocumentFile(path), windowWithoutForm, locale, screen);
}

FileLoad<DesignDocument> loadDocument(const DocumentFile &file, const FormSettings &windowWithoutForm,
                                      const QLocale &locale, const TwipScale &screen)
{
    const QString shownName = QDir::toNativeSeparators(file.path);
    if (isDesignFilePath(file.path)) {
        if (!file.whole.fault.isEmpty())
            return FileLoad<DesignDocument>::failed(DesignFaultText::forFile(shownName, file.whole.fault));
        return readDesignFile(file.whole.bytes, shownName, screen);
    }
    // Every Interface.xml has the same name, so only its content tells it.
    if (file.replacesDesign())
        return readInterfaceXml(file.whole.bytes, shownName, windowWithoutForm, screen);
    const DialogFileLoad load = loadDialogFile(file, locale, screen);
    if (!load.succeeded())
        return FileLoad<DesignDocument>::failed(load.errorMessage());
    Design design;
    const std::optional<FormSettings> form = applyDialogRecords(design, load.value());
    return FileLoad<DesignDocument>::loaded({form.value_or(windowWithoutForm), design.state()});
}

} // namespace vantrel
