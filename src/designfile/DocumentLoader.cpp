#include "designfile/DocumentLoader.h"

#include "designfile/DesignFileReader.h"
#include "dlgfile/DialogFileReader.h"
#include "dlgfile/DialogRecordApplier.h"

namespace vantrel {

bool isDesignFilePath(const QString &path)
{
    return path.endsWith(QLatin1String(".vwd"), Qt::CaseInsensitive);
}

FileLoad<DesignDocument> loadDocument(const QString &path, const FormSettings &windowWithoutForm,
                                      const QLocale &locale, const TwipScale &screen)
{
    if (isDesignFilePath(path))
        return loadDesignFile(path, screen);
    const DialogFileLoad load = loadDialogFile(path, locale, screen);
    if (!load.succeeded())
        return FileLoad<DesignDocument>::failed(load.errorMessage());
    Design design;
    const std::optional<FormSettings> form = applyDialogRecords(design, load.value());
    return FileLoad<DesignDocument>::loaded({form.value_or(windowWithoutForm), design.state()});
}

} // namespace vantrel
