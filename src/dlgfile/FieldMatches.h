#pragma once

#include <QRegularExpression>
#include <QStringList>
#include <QStringView>

namespace vantrel {

// Every non-overlapping match of one pattern within a block, left to right.
struct FieldMatches {
    QStringList values;
    // Some match had nothing after "=" on its line, so its value came from a
    // following line.
    bool valueFromNextLine = false;

    bool isEmpty() const { return values.isEmpty(); }
    // A key given more than once counts with all its values, one per line.
    QString joined() const { return values.join(QStringLiteral("\r\n")); }

    // All matches of a pattern with "value" and "gap" groups. The block must
    // be valid UTF-16, as the parser makes every text it reads.
    static FieldMatches collect(QStringView block, const QRegularExpression &pattern);
    // The same for a value that ends at a line end. The search stops after the
    // block's last CR or LF: nothing after it can end a value, and a search
    // that ran on to the end of the block from each candidate would go
    // quadratic on a long last line.
    static FieldMatches collectUpToLastLineEnd(QStringView block, const QRegularExpression &pattern);
};

} // namespace vantrel
