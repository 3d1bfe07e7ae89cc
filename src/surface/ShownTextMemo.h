#pragma once

#include "core/ControlKind.h"

#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace vantrel {

// What painting lays out of a control's words, and for a multi-line text box
// the extent of all of them.
struct ShownText {
    QString text;
    qsizetype lineCount = 1;
    int widestLine = 0;
};

// Remembers what was cut from long texts, so that painting the same long
// text in a box of the same size again costs no more than a short text does.
// A picture of the surface keeps one for the controls it paints.
class ShownTextMemo {
public:
    // Everything that decides what is cut, compared by value: the same words
    // held in another string are the same text.
    struct Key {
        QString words;
        ControlKind kind;
        QSize box;
        QString fontKey;
        int fontDpi;
        int widthWorthMeasuring;
    };

    ShownText recall(const Key &key, const std::function<ShownText()> &work);

private:
    struct Entry {
        Key key;
        ShownText shown;
    };
    std::vector<Entry> m_entries; // the most recently used last
};

} // namespace vantrel
