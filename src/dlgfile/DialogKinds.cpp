/*
 * Maps a block's kind word, in any letter case, to what it makes by a linear search through a
 * fixed table of seven words. The form entry carries a pool kind only to fill the field.
 */
#include "dlgfile/DialogKinds.h"

#include <array>

namespace vantrel {

namespace {

struct KindWord {
    const char *word;
    DialogKind kind;
};

const std::array<KindWord, 7> kindWords{{
    {"form", {true, ControlKind::Label}},
    {"button", {false, ControlKind::Button}},
    {"editbox", {false, ControlKind::EditBox}},
    {"textbox", {false, ControlKind::TextBox}},
    {"label", {false, ControlKind::Label}},
    {"optionbtn", {false, ControlKind::OptionButton}},
    {"checkbox", {false, ControlKind::CheckBox}},
}};

} // namespace

std::optional<DialogKind> lookUpDialogKind(const QString &kindWord)
{
    // Lowered once, so each all-lowercase table word compares as it stands: "OptionBtn" becomes
    // "optionbtn" and matches.
    const QString lowered = kindWord.toLower();
    for (const KindWord &entry : kindWords) {
        if (lowered == QLatin1String(entry.word))
            return entry.kind;
    }
    return std::nullopt;
}

} // namespace vantrel
