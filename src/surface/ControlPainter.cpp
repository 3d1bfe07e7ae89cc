#include "surface/ControlPainter.h"

#include <QApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace vantrel {

namespace {

void initOption(QStyleOption &option, const QRect &rect, const QWidget *w)
{
    option.initFrom(w);
    option.rect = rect;
    option.state = QStyle::State_Enabled;
    option.palette = w->palette();
}

void paintLabel(QPainter &p, const DesignControl &c, const QRect &r, const QWidget *w)
{
    const QStyle *style = w->style();
    style->drawItemText(&p, r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, w->palette(), true, c.words,
                        QPalette::WindowText);
}

void paintLineEditPanel(QPainter &p, const QRect &r, const QWidget *w)
{
    QStyleOptionFrame frame;
    initOption(frame, r, w);
    frame.lineWidth = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, w);
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    frame.features = QStyleOptionFrame::None;
    p.fillRect(r, w->palette().color(QPalette::Base));
    w->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &p, w);
}

void paintTextBox(QPainter &p, const DesignControl &c, const QRect &r, const QWidget *w)
{
    paintLineEditPanel(p, r, w);
    const QRect text = r.adjusted(4, 2, -4, -2);
    // A single-line box shows only the first line of its text.
    const QString firstLine = c.words.section(QRegularExpression(QStringLiteral("\r\n|\r|\n")), 0, 0);
    w->style()->drawItemText(&p, text, Qt::AlignLeft | Qt::AlignVCenter, w->palette(), true, firstLine,
                             QPalette::Text);
}

void paintScrollBar(QPainter &p, const QRect &r, Qt::Orientation orientation, const QWidget *w)
{
    QStyleOptionSlider bar;
    initOption(bar, r, w);
    bar.orientation = orientation;
    if (orientation == Qt::Horizontal)
        bar.state |= QStyle::State_Horizontal;
    bar.minimum = 0;
    bar.maximum = 0;
    bar.pageStep = 1;
    bar.subControls = QStyle::SC_All;
    w->style()->drawComplexControl(QStyle::CC_ScrollBar, &bar, &p, w);
}

void paintEditBox(QPainter &p, const DesignControl &c, const QRect &r, const QWidget *w)
{
    paintLineEditPanel(p, r, w);
    const int frame = 2;
    const int extent = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
    const QRect inner = r.adjusted(frame, frame, -frame, -frame);
    const QRect vertical(inner.right() - extent + 1, inner.top(), extent, inner.height() - extent);
    const QRect horizontal(inner.left(), inner.bottom() - extent + 1, inner.width() - extent, extent);
    const QRect text = inner.adjusted(2, 1, -extent - 1, -extent - 1);
    p.save();
    p.setClipRect(text);
    QString shown = c.words;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    w->style()->drawItemText(&p, text, Qt::AlignLeft | Qt::AlignTop, w->palette(), true, shown, QPalette::Text);
    p.restore();
    paintScrollBar(p, vertical, Qt::Vertical, w);
    paintScrollBar(p, horizontal, Qt::Horizontal, w);
    p.fillRect(QRect(vertical.left(), horizontal.top(), extent, extent), w->palette().color(QPalette::Window));
}

void paintButton(QPainter &p, const DesignControl &c, const QRect &r, const QWidget *w,
                 QStyle::ControlElement element, QStyle::StateFlag checkState)
{
    QStyleOptionButton option;
    initOption(option, r, w);
    option.text = c.words;
    option.state |= checkState;
    if (element == QStyle::CE_PushButton)
        option.state |= QStyle::State_Raised;
    w->style()->drawControl(element, &option, &p, w);
}

} // namespace

void paintDesignControl(QPainter &painter, const DesignControl &c, const QRect &r, const QWidget *w)
{
    if (r.isEmpty())
        return;
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    // Every kind paints opaquely, as the real controls do by default: what lies
    // below never shows through.
    painter.fillRect(r, w->palette().color(QPalette::Window));
    switch (c.kind) {
    case ControlKind::Label: paintLabel(painter, c, r, w); break;
    case ControlKind::TextBox: paintTextBox(painter, c, r, w); break;
    case ControlKind::EditBox: paintEditBox(painter, c, r, w); break;
    case ControlKind::CheckBox: paintButton(painter, c, r, w, QStyle::CE_CheckBox, QStyle::State_Off); break;
    case ControlKind::OptionButton:
        paintButton(painter, c, r, w, QStyle::CE_RadioButton, QStyle::State_Off);
        break;
    case ControlKind::Button: paintButton(painter, c, r, w, QStyle::CE_PushButton, QStyle::State_None); break;
    }
    painter.restore();
}

} // namespace vantrel
