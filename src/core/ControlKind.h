#pragma once

#include <QString>
#include <array>

namespace vantrel {

enum class ControlKind { Label, TextBox, EditBox, CheckBox, OptionButton, Button };

// How many kinds there are: what is kept per kind lives in an array of this
// many entries, indexed by kindSlot.
inline constexpr int controlKindCount = 6;

inline constexpr std::array<ControlKind, controlKindCount> allControlKinds{
    ControlKind::Label,    ControlKind::TextBox,      ControlKind::EditBox,
    ControlKind::CheckBox, ControlKind::OptionButton, ControlKind::Button};

// Everything fixed about one kind: its pool, its template element and the
// words the add command gives a new element.
struct KindInfo {
    ControlKind kind;
    const char *poolName;     // "Label1", "Text1", ...
    bool wordsInText;         // Text (both text boxes) rather than Caption
    const char *templateWords;
    float templateWidth;      // twips
    float templateHeight;     // twips
    const char *addWordsPrefix; // "Label " then the index; null for kinds without an add command
    const char *displayName;    // what the user calls the kind: "Text Box"
};

const KindInfo &kindInfo(ControlKind kind);

inline bool isTextBoxKind(ControlKind kind)
{
    return kind == ControlKind::TextBox || kind == ControlKind::EditBox;
}

constexpr int kindSlot(ControlKind kind) { return static_cast<int>(kind); }

static_assert(kindSlot(ControlKind::Button) + 1 == controlKindCount, "every kind has a slot below controlKindCount");

} // namespace vantrel
