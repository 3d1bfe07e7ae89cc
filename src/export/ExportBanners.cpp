#include "export/ExportBanners.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace vantrel {

namespace {

const QColor frameRed(220, 0, 0);

void frameInRed(QPainter &p, const QRect &around)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(frameRed, 2));
    p.drawRect(around.adjusted(-3, -2, 3, 2));
    p.restore();
}

} // namespace

QPixmap captionBanner()
{
    QImage image(270, 122, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(236, 236, 236));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);

    // A window seen from its top-left corner: border, title bar, some client area.
    const QRect window(6, 14, 258, 104);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(window);

    const QRect titleBar(window.left() + 1, window.top() + 1, window.width() - 1, 24);
    QLinearGradient shade(titleBar.topLeft(), titleBar.topRight());
    shade.setColorAt(0, QColor(10, 36, 106));
    shade.setColorAt(1, QColor(166, 202, 240));
    p.fillRect(titleBar, shade);

    // Window icon.
    const QRect icon(titleBar.left() + 5, titleBar.top() + 4, 16, 16);
    p.fillRect(icon, QColor(255, 255, 255));
    p.fillRect(icon.adjusted(2, 2, -2, -10), QColor(10, 36, 106));

    // Minimize, maximize and close boxes.
    for (int i = 0; i < 3; ++i) {
        const QRect box(titleBar.right() - 20 - i * 20, titleBar.top() + 4, 17, 16);
        p.setPen(QColor(64, 64, 64));
        p.setBrush(QColor(212, 208, 200));
        p.drawRect(box);
        p.setPen(Qt::black);
        if (i == 0) {
            p.drawLine(box.left() + 5, box.top() + 4, box.right() - 5, box.bottom() - 4);
            p.drawLine(box.left() + 5, box.bottom() - 4, box.right() - 5, box.top() + 4);
        } else if (i == 1) {
            p.drawRect(box.adjusted(4, 3, -5, -4));
        } else {
            p.drawLine(box.left() + 4, box.bottom() - 4, box.right() - 5, box.bottom() - 4);
        }
    }

    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    const QString caption = QStringLiteral("My Window");
    const QFontMetrics metrics(font);
    const QRect text(icon.right() + 8, titleBar.top(), metrics.horizontalAdvance(caption), titleBar.height());
    p.setPen(Qt::white);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, caption);
    frameInRed(p, text.adjusted(0, 3, 0, -3));

    // A hint of controls in the client area.
    p.setPen(QColor(160, 160, 160));
    p.setBrush(Qt::white);
    p.drawRect(window.left() + 14, titleBar.bottom() + 18, 150, 18);
    p.setBrush(QColor(212, 208, 200));
    p.drawRect(window.right() - 80, titleBar.bottom() + 50, 66, 22);
    p.end();
    return QPixmap::fromImage(image);
}

namespace {

// Where the pieces of the script line go: the window ID stands apart from the
// quotation marks around it, far enough that its red frame leaves them whole.
struct ScriptLine {
    int idLeft;
    int afterLeft;
    int end;
};

ScriptLine layOutScriptLine(const QFontMetrics &metrics, int left, const QString &before, const QString &id)
{
    // The frame reaches frameReach pixels beyond what it frames (its margin
    // and its stroke); between it and a quotation mark's ink stays clearance.
    const int frameReach = 5;
    const int clearance = 2;
    const QString quote = QStringLiteral("\"");
    const QRect quoteInk = metrics.tightBoundingRect(quote);
    const int openingQuoteInkEnd = left + metrics.horizontalAdvance(before) - metrics.horizontalAdvance(quote) +
                                   quoteInk.x() + quoteInk.width();
    ScriptLine line;
    line.idLeft = std::max(left + metrics.horizontalAdvance(before), openingQuoteInkEnd + clearance + frameReach);
    const int frameEnd = line.idLeft + metrics.horizontalAdvance(id) + frameReach;
    line.afterLeft = frameEnd + clearance - quoteInk.x();
    line.end = line.afterLeft + metrics.horizontalAdvance(QStringLiteral("\")"));
    return line;
}

} // namespace

QPixmap windowIdBanner()
{
    QImage image(426, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QColor(180, 180, 180));
    p.drawRect(0, 0, 425, 49);

    // The script line, in pieces so the window ID can be framed.
    const QString before = QStringLiteral("Set wnd = Host.LoadWindow(\"Interface.xml\", \"");
    const QString id = QStringLiteral("MyWindow");
    const QString after = QStringLiteral("\")");
    const int left = 10;

    // Whatever monospaced font the system offers, the line must fit the strip.
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(13);
    while (font.pixelSize() > 7 && layOutScriptLine(QFontMetrics(font), left, before, id).end > left + 404)
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const ScriptLine line = layOutScriptLine(metrics, left, before, id);
    const int baseline = 30;
    p.setPen(QColor(0, 0, 128));
    p.drawText(left, baseline, before);
    p.drawText(line.afterLeft, baseline, after);
    p.setPen(QColor(128, 0, 0));
    p.drawText(line.idLeft, baseline, id);
    frameInRed(p, QRect(line.idLeft, baseline - metrics.ascent(), metrics.horizontalAdvance(id), metrics.height()));
    p.end();
    return QPixmap::fromImage(image);
}

} // namespace vantrel
