/*
 * Keeps the fixed facts of every control kind in one table and looks a kind up by its slot.
 */
#include "core/ControlKind.h"

namespace vantrel {

namespace {
// Row order must match ControlKind's values, since kindInfo indexes by kindSlot and never checks a
// row's kind field; Edit Box alone has a null add prefix.
const std::array<KindInfo, controlKindCount> kinds{{
    {ControlKind::Label, "Label1", false, "Label1", 480, 195, "Label ", "Label"},
    {ControlKind::TextBox, "Text1", true, "Text1", 2355, 345, "Text ", "Text Box"},
    {ControlKind::EditBox, "Edit1", true, "Edit1\r\n", 2535, 915, nullptr, "Edit Box"},
    {ControlKind::CheckBox, "Check1", false, "Check1", 2355, 315, "Check ", "Check Box"},
    {ControlKind::OptionButton, "Option1", false, "Option1", 2475, 315, "Option ", "Option Button"},
    {ControlKind::Button, "Button1", false, "Command1", 1335, 375, "Button ", "Button"},
}};
} // namespace

// No bounds check: a value outside the enum reads past the table.
const KindInfo &kindInfo(ControlKind kind) { return kinds[kindSlot(kind)]; }

} // namespace vantrel
