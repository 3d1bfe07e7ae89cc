#pragma once

#include <QStringList>

class QMenu;

namespace vantrel {

// Fills a popup menu from item texts: each item's data is its 1-based
// position; an item whose trimmed text is "-" becomes a separator and still
// takes its position.
void fillPopupMenu(QMenu &menu, const QStringList &items);

} // namespace vantrel
