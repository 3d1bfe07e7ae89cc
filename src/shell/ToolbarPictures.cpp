#include "shell/ToolbarPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace vantrel {

namespace {
constexpr int side = 25;

void drawBox(QPainter &p, const QRect &r, const QColor &fill)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(fill);
    p.drawRect(r);
}

void drawLabel(QPainter &p)
{
    QFont f = p.font();
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(20, 40, 120));
    p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("A"));
}

void drawText(QPainter &p)
{
    drawBox(p, QRect(2, 7, 20, 11), Qt::white);
    QFont f = p.font();
    f.setPixelSize(9);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(4, 7, 14, 11), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("ab"));
    p.drawLine(17, 9, 17, 16);
}

void drawEdit(QPainter &p)
{
    drawBox(p, QRect(2, 3, 20, 19), Qt::white);
    p.setPen(Qt::black);
    for (int y = 7; y <= 17; y += 4)
        p.drawLine(5, y, 14, y);
    p.fillRect(QRect(18, 4, 4, 18), QColor(200, 200, 200));
}

void drawCheck(QPainter &p)
{
    drawBox(p, QRect(5, 5, 14, 14), Qt::white);
    p.setPen(QPen(QColor(0, 110, 0), 2.5));
    p.drawPolyline(QPolygonF({QPointF(8, 12), QPointF(11, 16), QPointF(17, 7)}));
}

void drawOption(QPainter &p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(5, 5, 14, 14));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(9, 9, 6, 6));
}

void drawButton(QPainter &p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(225, 225, 225));
    p.drawRoundedRect(QRectF(2.5, 6.5, 19, 12), 2, 2);
    p.setPen(QColor(120, 120, 120));
    p.drawLine(6, 12, 18, 12);
}

void drawCreate(QPainter &p, const QColor &accent)
{
    drawBox(p, QRect(5, 2, 15, 20), Qt::white);
    QFont f = p.font();
    f.setPixelSize(8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(accent);
    p.drawText(QRect(5, 2, 15, 20), Qt::AlignCenter, QStringLiteral("</>"));
}

void drawAlign(QPainter &p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawLine(4, 3, 4, 21);
    p.fillRect(QRect(5, 6, 14, 4), QColor(70, 110, 180));
    p.fillRect(QRect(5, 14, 9, 4), QColor(70, 110, 180));
}
} // namespace

QPixmap toolbarPicture(const QString &key)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == QLatin1String("label"))
        drawLabel(p);
    else if (key == QLatin1String("text"))
        drawText(p);
    else if (key == QLatin1String("edit"))
        drawEdit(p);
    else if (key == QLatin1String("check"))
        drawCheck(p);
    else if (key == QLatin1String("option"))
        drawOption(p);
    else if (key == QLatin1String("button"))
        drawButton(p);
    else if (key == QLatin1String("create"))
        drawCreate(p, QColor(160, 30, 30));
    else if (key == QLatin1String("create2"))
        drawCreate(p, QColor(30, 100, 30));
    else if (key == QLatin1String("lt"))
        drawAlign(p);
    return pixmap;
}

QIcon programIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(QRectF(2.5, 4.5, 27, 23));
    p.fillRect(QRectF(3, 5, 26, 5), QColor(40, 80, 160));
    p.setPen(Qt::black);
    for (int y = 14; y < 27; y += 4)
        for (int x = 6; x < 28; x += 4)
            p.drawPoint(x, y);
    p.setBrush(QColor(70, 110, 180));
    p.drawRect(QRectF(9.5, 15.5, 12, 6));
    return QIcon(pixmap);
}

} // namespace vantrel
