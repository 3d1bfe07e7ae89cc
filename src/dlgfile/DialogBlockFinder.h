#pragma once

#include <QList>
#include <QStringView>
#include <optional>

namespace vantrel {

// Where one block stands in the file's text, from its "begin" up to and
// including the letters "end" that close it.
struct DialogBlock {
    qsizetype start = 0;
    qsizetype length = 0;

    qsizetype end() const { return start + length; }
};

struct DialogBlockSearch {
    QList<DialogBlock> blocks;
    // There are more blocks than the limit; blocks holds the first ones.
    bool overLimit = false;
    // The regular expression engine gave up on the block starting here (it
    // does so silently on blocks of many megabytes); blocks holds those before.
    std::optional<qsizetype> unreadBlockStart;
};

// Finds the blocks, left to right: each one starts at the letters "begin" and
// ends at the nearest following letters "end", letter case ignored, and the
// next one is searched for after it. A vertical tab between the two breaks a
// block. Stops after limit + 1 blocks.
//
// Linear in the text's length: the search is split at vertical tabs and cut
// after the last "end", so that every "begin" it meets is followed by an
// "end" and no failed attempt can scan on to the end of the text.
DialogBlockSearch findDialogBlocks(QStringView text, int limit);

} // namespace vantrel
