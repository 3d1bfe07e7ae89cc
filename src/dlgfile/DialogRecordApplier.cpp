/*
 * Turns loaded records into the design's controls and the form's settings. Each record's kind word
 * is looked up: form records only set the settings to return, and every other known kind makes one
 * control through createControl. Unknown kinds and full pools are passed over without a fault.
 */
#include "dlgfile/DialogRecordApplier.h"

#include "dlgfile/DialogKinds.h"

namespace vantrel {

namespace {

void createControl(Design &design, ControlKind kind, const ControlRecord &record)
{
    const std::optional<ControlRef> ref = design.createElement(kind);
    // No element is left in the pool: this record is dropped, and the rest still apply.
    if (!ref)
        return;
    design.setWords(*ref, record.Text);
    design.setGeometry(*ref, record.Left, record.Top, record.Width, record.Height);
    design.setVisible(*ref, true);
    design.setToolTip(*ref, QStringLiteral("Control Name: ") + record.Name);
}

FormSettings formSettingsOf(const ControlRecord &record)
{
    // A form's Name is read like every other but names nothing on the surface.
    return {record.Text, record.Left, record.Top, record.Width, record.Height};
}

} // namespace

std::optional<FormSettings> applyDialogRecords(Design &design, const QList<ControlRecord> &records)
{
    std::optional<FormSettings> form;
    for (const ControlRecord &record : records) {
        const std::optional<DialogKind> kind = lookUpDialogKind(record.Kind);
        if (!kind)
            continue;
        // A later form record overwrites an earlier one's settings.
        if (kind->isForm)
            form = formSettingsOf(record);
        else
            createControl(design, kind->poolKind, record);
    }
    return form;
}

} // namespace vantrel
