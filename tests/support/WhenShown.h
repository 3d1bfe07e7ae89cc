#pragma once

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <functional>

namespace vantrel::test {

// Runs `act` on the first widget that `find` gives, once it is up: the way a
// test answers a modal box or a popup menu that the code under test opens
// and waits in. Gives up (closing whatever popup or dialog is open) rather
// than leave a test hanging.
inline void whenShown(std::function<QWidget *()> find, std::function<void(QWidget *)> act, int triesLeft = 1000)
{
    QTimer::singleShot(5, [find, act, triesLeft] {
        if (QWidget *w = find()) {
            act(w);
            return;
        }
        if (triesLeft > 0) {
            whenShown(find, act, triesLeft - 1);
            return;
        }
        if (QWidget *stuck = QApplication::activePopupWidget())
            stuck->close();
        if (QWidget *stuck = QApplication::activeModalWidget())
            stuck->close();
    });
}

inline void whenPopupShows(std::function<void(QMenu *)> act)
{
    whenShown([] { return QApplication::activePopupWidget(); },
              [act](QWidget *w) { act(qobject_cast<QMenu *>(w)); });
}

inline void whenModalShows(std::function<void(QWidget *)> act)
{
    whenShown([] { return QApplication::activeModalWidget(); }, act);
}

} // namespace vantrel::test
