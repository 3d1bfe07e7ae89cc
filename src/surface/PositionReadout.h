#pragma once

#include "core/ControlGeometry.h"

#include <QStaticText>
#include <QTimer>
#include <QWidget>

namespace vantrel {

// A small label over the surface that shows where a control is going, in the
// numbers Interface.xml will hold: Left, Top and Width in host units, as the
// export writes them, and the height, which is not exported. It is a widget
// of its own over the picture, so showing, moving and hiding it repaints no
// control, and it takes no mouse input.
class PositionReadout : public QWidget {
    Q_OBJECT
public:
    explicit PositionReadout(QWidget *surface);

    // Shows the geometry near the control's pixel rectangle until hidden.
    void showFor(const ControlGeometry &geometry, const QRect &controlPixels);
    // The same for a moment only.
    void flash(const ControlGeometry &geometry, const QRect &controlPixels);

    // What it shows, or showed last.
    QString text() const { return m_text; }

    // "Left 17.78  Top 17.78  Width 14.89  Height 8.67 (not exported)".
    static QString textFor(const ControlGeometry &geometry, QStringView decimalSeparator);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QRect placeNear(const QRect &controlPixels, const QSize &size) const;
    void layOut();

    QString m_text;
    // m_text laid out in the widget's font once, when it changes: its size
    // places the readout and every paint draws it as laid out. A drag
    // shows a new text on most moves, and shaping it twice (to measure, then
    // to paint) and again on each repaint was a quarter of a move's cost.
    QStaticText m_laidOut;
    int m_textWidth = 0;
    QTimer m_hideTimer;
};

} // namespace vantrel
