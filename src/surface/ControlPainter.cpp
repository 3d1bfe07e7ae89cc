#include "surface/ControlPainter.h"

#include "surface/ShownTextMemo.h"
#include "surface/VisibleText.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

namespace vantrel {

namespace {

void initOption(QStyleOption &option, const QRect &rect, const QWidget *w)
{
    option.initFrom(w);
    option.rect = rect;
    option.state = QStyle::State_Enabled;
    option.palette = w->palette();
}

ShownText cutToRoom(const QPainter &p, const QFontMetrics &metrics, const DesignControl &c, const QSize &box,
                    const TextRoom &room, int widthWorthMeasuring)
{
    switch (c.kind) {
    case ControlKind::Label:
        return {wrappedLinesInBox(wrappedTextInRoom(c.words, room), box, p.font(), p.device())};
    case ControlKind::TextBox: return {centredBlockInRoom(firstLineOf(c.words), room, LineAlignment::Left)};
    case ControlKind::EditBox: {
        const EditBoxText edit = editBoxTextInRoom(c.words, room, metrics, widthWorthMeasuring);
        return {edit.shown, edit.lineCount, edit.widestLine};
    }
    case ControlKind::CheckBox:
    case ControlKind::OptionButton: return {centredBlockInRoom(c.words, room, LineAlignment::Left)};
    case ControlKind::Button: return {centredBlockInRoom(c.words, room, LineAlignment::Centred)};
    }
    return {};
}

// What painting lays out of a control's words in a box: words no longer
// than a line are taken as they are; longer ones are cut to what the box
// can show, once for each text and box size where a memo is given, so that
// repainting a caption of millions of characters costs what a short one does.
// The font is measured for the box's room once, by the caller's metrics, and
// an edit box's lines are measured once, in the cut.
ShownText shownTextOf(const QPainter &p, const QFontMetrics &metrics, const DesignControl &c, const QSize &box,
                      ShownTextMemo *memo, int widthWorthMeasuring = 0)
{
    const TextRoom room = textRoomOf(box, metrics);
    const auto cut = [&] { return cutToRoom(p, metrics, c, box, room, widthWorthMeasuring); };
    if (c.words.size() > room.lineChars) {
        if (!memo)
            return cut();
        const ShownTextMemo::Key key{c.words, c.kind, box, p.font().key(), p.device()->logicalDpiY(),
                                     widthWorthMeasuring};
        return memo->recall(key, cut);
    }
    switch (c.kind) {
    case ControlKind::TextBox: return {firstLineOf(c.words).toString()};
    case ControlKind::EditBox: return cut();
    default: return {c.words};
    }
}

void paintLabel(QPainter &p, const DesignControl &c, const QRect &r, const QWidget *w, ShownTextMemo *memo)
{
    const QStyle *style = w->style();
    style->drawItemText(&p, r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, w->palette(), true,
                        shownTextOf(p, p.fontMetrics(), c, r.size(), memo).text, QPalette::WindowText);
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

void paintTextBoxWords(QPainter &p, const DesignControl &c, const QRect &r, const QWidget *w, ShownTextMemo *memo)
{
    const QRect text = r.adjusted(4, 2, -4, -2);
    // A single-line box shows only the first line of its text.
    w->style()->drawItemText(&p, text, Qt::AlignLeft | Qt::AlignVCenter, w->palette(), true,
                             shownTextOf(p, p.fontMetrics(), c, r.size(), memo).text, QPalette::Text);
}

void paintTextBox(QPainter &p, const DesignControl &c, const QRect &r, const QWidget *w, ShownTextMemo *memo)
{
    paintLineEditPanel(p, r, w);
    paintTextBoxWords(p, c, r, w, memo);
}

// A scroll bar at rest at its start, over a content of the given extent of
// which `page` pixels show.
void paintScrollBar(QPainter &p, const QRect &r, Qt::Orientation orientation, qint64 content, int page,
                    int step, const QWidget *w)
{
    if (r.isEmpty())
        return;
    QStyleOptionSlider bar;
    initOption(bar, QRect(QPoint(0, 0), r.size()), w);
    bar.orientation = orientation;
    if (orientation == Qt::Horizontal)
        bar.state |= QStyle::State_Horizontal;
    bar.minimum = 0;
    bar.maximum = int(std::clamp<qint64>(content - page, 0, 1 << 28));
    bar.pageStep = page;
    bar.singleStep = step;
    bar.subControls = QStyle::SC_All;
    // The style draws a scroll bar as if it stood at the origin, and clips as
    // it likes; on a picture of its own nothing it draws lands outside it.
    QImage picture(r.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(w->palette().color(QPalette::Window));
    QPainter barPainter(&picture);
    w->style()->drawComplexControl(QStyle::CC_ScrollBar, &bar, &barPainter, w);
    barPainter.end();
    p.drawImage(r.topLeft(), picture);
}

// Where the parts of a multi-line text box go: inside the panel's frame,
// the text's viewport with a scroll bar along its right and bottom edges.
struct EditBoxParts {
    QRect viewport;
    QRect verticalBar;   // empty when the box goes without it
    QRect horizontalBar; // likewise
};

EditBoxParts editBoxParts(const QRect &r, int barExtent, int minTextWidth, int minTextHeight)
{
    const QRect inner = r.adjusted(2, 2, -2, -2);
    // Like a real text box too small for its scroll bars, the box goes
    // without a bar that would leave its text less than a line of room.
    const bool vertical = inner.width() - barExtent >= minTextWidth;
    const bool horizontal = inner.height() - barExtent >= minTextHeight;
    EditBoxParts parts;
    parts.viewport = inner.adjusted(0, 0, vertical ? -barExtent : 0, horizontal ? -barExtent : 0);
    if (vertical)
        parts.verticalBar = QRect(parts.viewport.right() + 1, inner.top(), barExtent, parts.viewport.height());
    if (horizontal)
        parts.horizontalBar = QRect(inner.left(), parts.viewport.bottom() + 1, parts.viewport.width(), barExtent);
    return parts;
}

void paintEditBox(QPainter &p, const DesignControl &c, const QRect &r, const QWidget *w, ShownTextMemo *memo)
{
    paintLineEditPanel(p, r, w);
    const QStyle *style = w->style();
    const QFontMetrics metrics = p.fontMetrics();
    const int lineHeight = metrics.lineSpacing();
    const QMargins padding(2, 1, 1, 1);
    const EditBoxParts parts =
        editBoxParts(r, style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w),
                     padding.left() + lineHeight + padding.right(), padding.top() + lineHeight + padding.bottom());
    const QRect &viewport = parts.viewport;
    // Past this width the horizontal slider is as short as the style makes it.
    const int sliderMin = std::max(1, style->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, w));
    const int widthWorthMeasuring =
        int(std::min<qint64>(qint64(std::max(0, viewport.width())) * viewport.width() / sliderMin + 1, 1 << 28));
    const ShownText shown = shownTextOf(p, metrics, c, r.size(), memo, widthWorthMeasuring);

    const QRect text = viewport.marginsRemoved(padding);
    p.save();
    p.setClipRect(text, Qt::IntersectClip);
    style->drawItemText(&p, text, Qt::AlignLeft | Qt::AlignTop, w->palette(), true, shown.text, QPalette::Text);
    p.restore();
    const qint64 contentHeight = padding.top() + shown.lineCount * lineHeight + padding.bottom();
    const qint64 contentWidth = padding.left() + shown.widestLine + padding.right();
    paintScrollBar(p, parts.verticalBar, Qt::Vertical, contentHeight, viewport.height(), lineHeight, w);
    paintScrollBar(p, parts.horizontalBar, Qt::Horizontal, contentWidth, viewport.width(), metrics.averageCharWidth(),
                   w);
    if (!parts.verticalBar.isEmpty() && !parts.horizontalBar.isEmpty())
        p.fillRect(QRect(parts.verticalBar.left(), parts.horizontalBar.top(), parts.verticalBar.width(),
                         parts.horizontalBar.height()),
                   w->palette().color(QPalette::Window));
}

// How the style draws a kind of button: whole, and its words alone within
// the part of it that holds them.
struct ButtonElements {
    QStyle::ControlElement whole;
    QStyle::ControlElement words;
    QStyle::SubElement wordsPart;
    QStyle::StateFlag checkState;
};

ButtonElements buttonElements(ControlKind kind)
{
    switch (kind) {
    case ControlKind::CheckBox:
        return {QStyle::CE_CheckBox, QStyle::CE_CheckBoxLabel, QStyle::SE_CheckBoxContents, QStyle::State_Off};
    case ControlKind::OptionButton:
        return {QStyle::CE_RadioButton, QStyle::CE_RadioButtonLabel, QStyle::SE_RadioButtonContents,
                QStyle::State_Off};
    default:
        return {QStyle::CE_PushButton, QStyle::CE_PushButtonLabel, QStyle::SE_PushButtonContents,
                QStyle::State_Raised};
    }
}

QStyleOptionButton buttonOption(ControlKind kind, const QRect &r, const QWidget *w, const QString &words)
{
    QStyleOptionButton option;
    initOption(option, r, w);
    option.text = words;
    option.state |= buttonElements(kind).checkState;
    return option;
}

void paintButton(QPainter &p, const DesignControl &c, const QRect &r, const QWidget *w, ShownTextMemo *memo)
{
    const QStyleOptionButton option =
        buttonOption(c.kind, r, w, shownTextOf(p, p.fontMetrics(), c, r.size(), memo).text);
    w->style()->drawControl(buttonElements(c.kind).whole, &option, &p, w);
}

bool isButtonKind(ControlKind kind)
{
    return kind == ControlKind::CheckBox || kind == ControlKind::OptionButton || kind == ControlKind::Button;
}

// All of a control but its words.
void paintFrame(QPainter &p, ControlKind kind, const QRect &r, const QWidget *w)
{
    p.fillRect(r, w->palette().color(QPalette::Window));
    if (kind == ControlKind::TextBox) {
        paintLineEditPanel(p, r, w);
    } else if (isButtonKind(kind)) {
        const QStyleOptionButton option = buttonOption(kind, r, w, QString());
        w->style()->drawControl(buttonElements(kind).whole, &option, &p, w);
    }
}

void paintWords(QPainter &p, const DesignControl &c, const QRect &r, const QWidget *w, ShownTextMemo *memo)
{
    if (c.kind == ControlKind::Label) {
        paintLabel(p, c, r, w, memo);
    } else if (c.kind == ControlKind::TextBox) {
        paintTextBoxWords(p, c, r, w, memo);
    } else if (isButtonKind(c.kind)) {
        const ButtonElements elements = buttonElements(c.kind);
        QStyleOptionButton option = buttonOption(c.kind, r, w, shownTextOf(p, p.fontMetrics(), c, r.size(), memo).text);
        option.rect = w->style()->subElementRect(elements.wordsPart, &option, w);
        w->style()->drawControl(elements.words, &option, &p, w);
    }
}

} // namespace

void paintDesignControl(QPainter &painter, const DesignControl &c, const QRect &r, const QWidget *w,
                        ShownTextMemo *memo)
{
    if (r.isEmpty())
        return;
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    // Every kind paints opaquely, as the real controls do by default: what lies
    // below never shows through.
    painter.fillRect(r, w->palette().color(QPalette::Window));
    switch (c.kind) {
    case ControlKind::Label: paintLabel(painter, c, r, w, memo); break;
    case ControlKind::TextBox: paintTextBox(painter, c, r, w, memo); break;
    case ControlKind::EditBox: paintEditBox(painter, c, r, w, memo); break;
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::Button: paintButton(painter, c, r, w, memo); break;
    }
    painter.restore();
}

void paintControlWords(QPainter &painter, const DesignControl &c, const QRect &r, const QWidget *w,
                       ShownTextMemo *memo)
{
    if (r.isEmpty())
        return;
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    paintWords(painter, c, r, w, memo);
    painter.restore();
}

namespace {

// A picture of the given size, painted by paint within a picture with the
// painting margin around it.
template <typename Paint>
QImage paintedAlone(const QSize &size, const QImage &below, Paint &&paint)
{
    QImage room(size + 2 * QSize(paintingMargin, paintingMargin), QImage::Format_RGB32);
    QPainter p(&room);
    p.translate(paintingMargin, paintingMargin);
    if (!below.isNull())
        p.drawImage(0, 0, below);
    p.setClipRect(QRect(QPoint(0, 0), size));
    paint(p);
    p.end();
    return room.copy(QRect(QPoint(paintingMargin, paintingMargin), size));
}

} // namespace

QImage controlPicture(const DesignControl &c, const QSize &size, const QWidget *w)
{
    return paintedAlone(size, QImage(), [&](QPainter &p) { paintDesignControl(p, c, QRect(QPoint(0, 0), size), w); });
}

QImage wordlessFrame(ControlKind kind, const QSize &size, const QWidget *w)
{
    if (kind == ControlKind::EditBox || size.isEmpty())
        return QImage();
    const QRect r(QPoint(0, 0), size);
    const QImage frame = paintedAlone(size, QImage(), [&](QPainter &p) { paintFrame(p, kind, r, w); });
    // A style draws a control's parts as it likes: the frame serves only if
    // words painted over it give what painting the control whole gives. The
    // words tried are the same for every control, so that whether a kind and
    // size has a frame never depends on which control came first.
    DesignControl probe;
    probe.kind = kind;
    probe.words = QString::fromLatin1(kindInfo(kind).templateWords);
    const QImage whole = controlPicture(probe, size, w);
    const QImage layered = paintedAlone(size, frame, [&](QPainter &p) { paintControlWords(p, probe, r, w); });
    return layered == whole ? frame : QImage();
}

} // namespace vantrel
