#pragma once

#include "core/Design.h"
#include "core/FormSettings.h"
#include "dlgfile/ControlRecord.h"

#include <QList>
#include <QString>
#include <optional>

namespace vantrel {

// Creates the controls of the records, in file order, each on top of those
// before it. A record's kind is looked up in any letter case:
// - Button, EditBox, TextBox, Label, OptionBtn, CheckBox: the next element of
//   that kind's pool, with the record's Text as its words, its Left, Top,
//   Width and Height, visible, and the tooltip "Control Name: " and its Name;
// - Form: nothing is created; the settings for the surface are returned (of
//   the last form record when there are several);
// - anything else: nothing.
// Returns no settings when there is no form record. A control whose pool is
// full is skipped. Records from a successful load always fit, so this cannot
// fail halfway.
std::optional<FormSettings> applyDialogRecords(Design &design, const QList<ControlRecord> &records);

} // namespace vantrel
