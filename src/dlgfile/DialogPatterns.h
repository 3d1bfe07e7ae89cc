#pragma once

#include <QRegularExpression>
#include <QString>
#include <array>

namespace vantrel {

// The six keys every block holds, in the order a block is read.
enum class DialogKey { Text, Name, Width, Height, Left, Top };

inline constexpr std::array<DialogKey, 6> allDialogKeys{DialogKey::Text,   DialogKey::Name, DialogKey::Width,
                                                        DialogKey::Height, DialogKey::Left, DialogKey::Top};

// "Text", "Name", ... as users write and read them.
QString dialogKeyName(DialogKey key);

// Text and Name values end at the line end; the numbers take the rest of the line.
inline bool isLineValueKey(DialogKey key) { return key == DialogKey::Text || key == DialogKey::Name; }

// The regular expressions of the file format, letter case ignored. Every
// pattern but the block pattern has a group "value" (what is taken) and a
// group "gap" (the white space between "=" or "begin" and the value, which
// may run over line ends).
//
// All of them are written so that the engine takes no backtracking step per
// character of a value: PCRE2 counts such steps against its match limit and,
// on a multi-megabyte block or value, gives up and reports "no match" without
// an error that QRegularExpression would pass on.
class DialogPatterns {
public:
    // "begin", then the fewest characters up to the first "end", never across
    // a vertical tab: the same matches as "begin[^\x0B]*?end".
    static const QRegularExpression &block();
    // "begin", white space, then a run of word characters.
    static const QRegularExpression &kind();
    static const QRegularExpression &value(DialogKey key);
};

} // namespace vantrel
