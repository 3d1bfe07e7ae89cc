/*
 * Turns item texts into menu actions whose data is their position, which the caller reads back
 * from the chosen action.
 */
#include "widgets/PopupMenuItems.h"

#include "widgets/WindowText.h"

#include <QAction>
#include <QMenu>

namespace vantrel {

void fillPopupMenu(QMenu &menu, const QStringList &items)
{
    for (int p = 0; p < items.size(); ++p) {
        QAction *action = items.at(p).trimmed() == QLatin1String("-") ? menu.addSeparator()
                                                                      : menu.addAction(shownInWindow(items.at(p)));
        // Counting from 1 keeps 0 free for a dismissed menu, which popupMenu returns when no
        // action is chosen.
        action->setData(p + 1);
    }
}

} // namespace vantrel
