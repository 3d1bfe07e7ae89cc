#pragma once

#include "core/ControlKind.h"

#include <QString>
#include <optional>

namespace vantrel {

// What a block's kind word makes: the design surface's own caption, place and
// size ("form"), or a new control in one of the pools.
struct DialogKind {
    bool isForm = false;
    ControlKind poolKind = ControlKind::Label; // when not a form
};

// Looks the kind word up in any letter case: "form", "button", "editbox",
// "textbox", "label", "optionbtn", "checkbox". Any other word makes nothing.
std::optional<DialogKind> lookUpDialogKind(const QString &kindWord);

} // namespace vantrel
