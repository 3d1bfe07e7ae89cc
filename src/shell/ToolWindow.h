#pragma once

#include <QWidget>
#include <functional>

namespace vantrel {

// A tool window of the View menu: its own small window beside the palette
// and the surface. Its place and whether it shows are kept between runs
// under its object name.
class ToolWindow : public QWidget {
    Q_OBJECT
public:
    ToolWindow(const QString &objectName, const QString &title, QWidget *owner);
    ~ToolWindow() override;

    // Shown or hidden at the user's word (the View menu), which is what the
    // next run remembers, whatever hides the window as the program ends.
    void setWanted(bool wanted);
    bool isWanted() const { return m_wanted; }

    // Where the window first shows when no earlier run placed it.
    void setFirstPlace(std::function<QPoint()> place) { m_firstPlace = std::move(place); }

    // Puts the window where it was last time, and shows it if it showed
    // then. A first start leaves it hidden, at the place it was made with.
    void restorePlace();
    // The same without showing it: for a window made after the start.
    void takeEarlierPlace();
    // Whether the window of this object name showed when the program last
    // ended, before any such window is made.
    static bool shownLastTime(const QString &objectName);
    void savePlace() const;

signals:
    // The user closed the window from its frame.
    void closedByUser();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_wanted = false;
    bool m_placed = false; // by an earlier run or a first showing
    std::function<QPoint()> m_firstPlace;
};

} // namespace vantrel
