#include "sizer/ControlSizer.h"

#include "core/Design.h"
#include "core/Rounding.h"
#include "sizer/SizerHandle.h"
#include "sizer/SizerHost.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vantrel {

ControlSizer::ControlSizer(QObject *parent) : QObject(parent) {}

void ControlSizer::AttachForm(SizerHost *frm)
{
    m_host = frm;
    if (!frm || !frm->hostWidget())
        return;
    if (frm->hostWidget()->findChild<SizerHandle *>(QStringLiteral("pTL"), Qt::FindDirectChildrenOnly))
        return; // the form already carries handles; they stay bound as they are
    for (HandleId id : allHandles)
        createHandle(id);
    const TwipScale s = frm->twipScale();
    m_moveHandleWidth = s.pixelsToTwipsX(2 * HandleSize);
    m_moveHandleHeight = s.pixelsToTwipsY(2 * HandleSize);
    if (SizerHandle *m = handle(HandleId::M))
        m->resize(2 * HandleSize, 2 * HandleSize);
}

void ControlSizer::createHandle(HandleId id)
{
    auto *h = new SizerHandle(id, m_host->hostWidget());
    m_handles[static_cast<int>(id)] = h;
    styleHandle(h);
}

void ControlSizer::styleHandle(SizerHandle *h)
{
    const TwipScale s = m_host->twipScale();
    m_handleWidth = s.pixelsToTwipsX(HandleSize);
    m_handleHeight = s.pixelsToTwipsY(HandleSize);
    h->resize(HandleSize, HandleSize);
    h->raise();
}

HandleGeometry ControlSizer::handleGeometry() const
{
    HandleGeometry g;
    g.w = m_handleWidth;
    g.h = m_handleHeight;
    g.wM = m_moveHandleWidth;
    g.hM = m_moveHandleHeight;
    g.gap = m_host ? static_cast<float>(roundHalfEven(m_host->twipScale().pixelsToTwipsX(3))) : 45.0f;
    return g;
}

void ControlSizer::placeHandle(HandleId id, const DesignControl &ctl, const HandleGeometry &g)
{
    SizerHandle *h = handle(id);
    if (!h)
        return;
    const QPointF pos = handlePosition(id, ctl.Left, ctl.Top, ctl.Width, ctl.Height, g);
    const TwipScale s = m_host->twipScale();
    h->setFormPosition(pos, QPoint(s.twipsToPixelsX(pos.x()), s.twipsToPixelsY(pos.y())));
}

void ControlSizer::AttachControl(ControlRef ctl)
{
    const HandleGeometry g = handleGeometry();
    m_sizedControl = ctl;
    const DesignControl &c = m_host->hostDesign().control(ctl);
    for (HandleId id : allHandles)
        placeHandle(id, c, g);
    for (HandleId id : allHandles) {
        SizerHandle *h = handle(id);
        if (!h)
            continue;
        if (id == HandleId::M)
            h->raise();
        h->show();
    }
}

void ControlSizer::HideHandles()
{
    for (SizerHandle *h : m_handles)
        if (h)
            h->hide();
}

bool ControlSizer::handlesVisible() const
{
    for (SizerHandle *h : m_handles)
        if (h && h->isVisibleTo(h->parentWidget()))
            return true;
    return false;
}

void ControlSizer::DrawGrid()
{
    if (!m_host)
        return;
    const QWidget *w = m_host->hostWidget();
    const QScreen *screen = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const TwipScale s = m_host->twipScale();
    const QSize px = screen ? screen->size() : QSize(1920, 1080);
    // The screen's size in twips, divided back by whole twips per pixel.
    const qint32 rows = roundedDiv(s.pixelsToTwipsY(px.height()), roundHalfEven(s.y));
    const qint32 cols = roundedDiv(s.pixelsToTwipsX(px.width()), roundHalfEven(s.x));
    const qint32 pitch = GridSize;
    if (pitch < 1) {
        m_host->setGridBackground(QImage(), QSize()); // a pitch below one pixel draws no dot
        return;
    }
    QImage tile(pitch, pitch, QImage::Format_RGB32);
    tile.fill(w ? w->palette().color(QPalette::Window) : QColor(Qt::lightGray));
    tile.setPixel(0, 0, qRgb(0, 0, 0));
    // Dots at 0, pitch, 2*pitch ... as long as the coordinate is at most cols/rows.
    m_host->setGridBackground(tile, QSize(cols + 1, rows + 1));
}

} // namespace vantrel
