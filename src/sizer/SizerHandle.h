#pragma once

#include "sizer/HandleId.h"

#include <QPointF>
#include <QWidget>

namespace vantrel {

// One small sizing handle: highlight colour with a one-pixel frame in the
// highlight-text colour, its own pointer shape, and mouse events that the
// sizer receives.
class SizerHandle : public QWidget {
    Q_OBJECT
public:
    SizerHandle(HandleId id, QWidget *host);

    HandleId id() const { return m_id; }
    // Position in form units as last placed; the widget shows it in pixels.
    QPointF formPosition() const { return m_formPosition; }
    void setFormPosition(QPointF position, QPoint pixels);

signals:
    void pressed(vantrel::HandleId id, Qt::MouseButton button, QPointF pos, Qt::KeyboardModifiers modifiers);
    void moved(vantrel::HandleId id, Qt::MouseButtons buttons, QPointF pos);
    // stillHeld: the buttons that are down after this release.
    void released(vantrel::HandleId id, Qt::MouseButton button, Qt::MouseButtons stillHeld, QPointF pos);
    void doubleClicked(vantrel::HandleId id, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    HandleId m_id;
    QPointF m_formPosition;
    bool m_pressedSinceShown = false;
};

} // namespace vantrel
