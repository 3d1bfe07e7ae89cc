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
    setVisible(wanted);
    if (wanted) {
        raise();
        activateWindow();
    }
    savePlace();
}

void ToolWindow::restorePlace()
{
    const QSettings settings;
    const QByteArray geometry = settings.value(key(this, "geometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    m_wanted = settings.value(key(this, "shown"), false).toBool();
    if (m_wanted)
        show();
}

void ToolWindow::savePlace() const
{
    QSettings settings;
    settings.setValue(key(this, "geometry"), saveGeometry());
    settings.setValue(key(this, "shown"), m_wanted);
}

void ToolWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closedByUser();
}

} // namespace vantrel
