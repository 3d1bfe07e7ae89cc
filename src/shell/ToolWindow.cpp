#include "shell/ToolWindow.h"

#include <QCloseEvent>
#include <QSettings>

namespace vantrel {

namespace {
QString key(const QWidget *w, const char *what)
{
    return QStringLiteral("views/%1/%2").arg(w->objectName(), QLatin1String(what));
}
} // namespace

ToolWindow::ToolWindow(const QString &objectName, const QString &title, QWidget *owner)
    : QWidget(owner, Qt::Tool)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setAccessibleName(title);
}

ToolWindow::~ToolWindow()
{
    // The place it had when the program ended is where the next run shows it.
    savePlace();
}

void ToolWindow::setWanted(bool wanted)
{
    m_wanted = wanted;
    if (wanted && !m_placed && m_firstPlace)
        move(m_firstPlace());
    m_placed = m_placed || wanted;
    setVisible(wanted);
    if (wanted) {
        raise();
        activateWindow();
    }
    savePlace();
}

bool ToolWindow::shownLastTime(const QString &objectName)
{
    return QSettings().value(QStringLiteral("views/%1/shown").arg(objectName), false).toBool();
}

void ToolWindow::restorePlace()
{
    takeEarlierPlace();
    if (m_wanted)
        show();
}

void ToolWindow::takeEarlierPlace()
{
    const QSettings settings;
    // The frame's place and the client's size, as move() and resize() take
    // them: the same with or without a window manager.
    const QVariant place = settings.value(key(this, "place"));
    const QVariant size = settings.value(key(this, "size"));
    if (place.isValid() && size.isValid()) {
        resize(size.toSize());
        move(place.toPoint());
        m_placed = true;
    }
    m_wanted = settings.value(key(this, "shown"), false).toBool();
}

void ToolWindow::savePlace() const
{
    QSettings settings;
    if (m_placed) {
        settings.setValue(key(this, "place"), pos());
        settings.setValue(key(this, "size"), size());
    }
    settings.setValue(key(this, "shown"), m_wanted);
}

void ToolWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closedByUser();
}

} // namespace vantrel
