#include "surface/DesignSurface.h"

#include "dlgfile/DialogFileReader.h"
#include "dlgfile/DialogRecordApplier.h"
#include "shell/Prompts.h"

namespace vantrel {

void DesignSurface::LoadForm(const QString &FormFile)
{
    // Every fault is found while reading, before anything is created, so a
    // file that cannot be read leaves the surface empty, never half loaded.
    // The screen's scale decides which form sizes make a window on it.
    const DialogFileLoad load = loadDialogFile(FormFile, QLocale::system(), twipScale());
    if (!load.succeeded()) {
        m_prompts.messageBox(this, load.errorMessage(), dialogFileMessageTitle(), Prompts::Icon::Exclamation,
                             Prompts::Buttons::Ok);
        return;
    }
    if (const std::optional<FormSettings> form = applyDialogRecords(m_design, load.value())) {
        setCaption(form->caption);
        setWindowTwips(form->Left, form->Top, form->Width, form->Height);
    }
}

} // namespace vantrel
