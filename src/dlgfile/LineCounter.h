#pragma once

#include <QStringView>

namespace vantrel {

// Line numbers of positions asked for in increasing order. Each count goes on
// from the position asked for before, so numbering every block of a file
// costs one pass over the file rather than one pass per block.
class LineCounter {
public:
    explicit LineCounter(QStringView text) : m_text(text) {}

    // The line, counted from 1, that the position stands on. The position
    // must not lie before the one asked for last.
    int lineAt(qsizetype position);

private:
    QStringView m_text;
    qsizetype m_position = 0;
    int m_line = 1;
};

} // namespace vantrel
