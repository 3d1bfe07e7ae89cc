#pragma once

#include "core/ControlGeometry.h"

#include <QHash>
#include <QStaticText>
#include <QTimer>
#include <QWidget>
#include <array>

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
    // A piece of the text laid out in the widget's font, and how far it
    // takes the pen.
    struct LaidOut {
        QStaticText text;
        qreal advance = 0;
    };
    using Numbers = std::array<QString, 4>;
    static Numbers numbersFor(const ControlGeometry &geometry, QStringView decimalSeparator);
    static QString textOf(const Numbers &numbers);

    QRect placeNear(const QRect &controlPixels, const QSize &size) const;
    LaidOut layOut(const QString &piece) const;
    const LaidOut &number(const QString &text);
    void layOutWords();

    QString m_text;
    // The text is laid out in pieces, each once per font: the words between
    // the numbers, and each number as it first comes (a drag changes one or
    // two of them on a move). Their advances place the readout and every
    // paint draws them as laid out. Shaping the whole text twice on each
    // move (to measure, then to paint) was a quarter of a move's cost.
    Numbers m_numbers;
    std::array<LaidOut, 5> m_words;
    bool m_wordsLaidOut = false;
    QHash<QString, LaidOut> m_laidOutNumbers;
    qreal m_textWidth = 0;
    QTimer m_hideTimer;
};

} // namespace vantrel
