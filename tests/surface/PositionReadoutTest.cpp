// The position readout lays its text out once per value and draws it as laid
// out: what it shows must be, pixel for pixel, the text drawn anew by
// QPainter in a box of the text's own size, whatever came before it (another
// value, a wider or narrower one, the same one again, a change of font).
#include "surface/PositionReadout.h"

#include <QLocale>
#include <QPainter>
#include <QtTest>

using namespace vantrel;

namespace {

constexpr int padding = 3; // between the frame and the text

// The readout as painted from scratch for this text and font: the tooltip
// colours, a one-pixel frame, and the text centred in its line.
QImage drawnAnew(const QWidget &readout, const QString &text)
{
    const QFontMetrics metrics(readout.font());
    const QSize size(metrics.horizontalAdvance(text) + 2 * padding, metrics.height() + 2 * padding);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setFont(readout.font());
    const QRect box(QPoint(0, 0), size);
    p.fillRect(box, readout.palette().color(QPalette::ToolTipBase));
    p.setPen(readout.palette().color(QPalette::ToolTipText));
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.drawText(box.adjusted(padding, padding, -padding, -padding), Qt::AlignLeft | Qt::AlignVCenter, text);
    return image;
}

QImage shown(QWidget &readout)
{
    return readout.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

struct Step {
    ControlGeometry geometry;
    int pointSize = 0; // 0: the font as it is
    bool bold = false;
};

} // namespace

Q_DECLARE_METATYPE(Step)

class PositionReadoutTest : public QObject {
    Q_OBJECT

private slots:
    void looksAsDrawnAnew_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        const ControlGeometry small{120, 90, 1215, 375};
        const ControlGeometry wide{11115.5f, 7770.25f, 23835, 16245};
        const ControlGeometry odd{-75, 15, 1, 17};
        QTest::newRow("one value") << QList<Step>{{small}};
        QTest::newRow("then a wider one") << QList<Step>{{small}, {wide}};
        QTest::newRow("then a narrower one") << QList<Step>{{wide}, {odd}};
        QTest::newRow("back to the first") << QList<Step>{{small}, {wide}, {small}};
        QTest::newRow("the same value twice") << QList<Step>{{odd}, {odd}};
        // Every digit beside every word, and the numbers laid out before
        // coming back in other places.
        QTest::newRow("every digit")
            << QList<Step>{{{1234.5f, 5678.25f, 9012, 3456}}, {{-9876, 54321, 1234.5f, 5678.25f}},
                           {{3456, 9012, 5678.25f, 1234.5f}}};
        // The same text again lays nothing out anew: the font change must.
        QTest::newRow("a larger bold font, then the same value")
            << QList<Step>{{small}, {small, 15, true}};
        QTest::newRow("a smaller font, then a new value") << QList<Step>{{wide}, {small, 7, false}};
    }
    void looksAsDrawnAnew()
    {
        QFETCH(QList<Step>, steps);
        QWidget surface;
        surface.resize(900, 600);
        PositionReadout readout(&surface);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        for (const Step &step : steps) {
            if (step.pointSize) {
                QFont font = readout.font();
                font.setPointSize(step.pointSize);
                font.setBold(step.bold);
                readout.setFont(font);
            }
            readout.showFor(step.geometry, QRect(200, 150, 81, 25));
            const QString text = PositionReadout::textFor(step.geometry, QLocale::system().decimalPoint());
            QCOMPARE(readout.text(), text);
            const QImage expected = drawnAnew(readout, text);
            QCOMPARE(readout.size(), expected.size());
            QCOMPARE(shown(readout), expected);
        }
    }

};

QTEST_MAIN(PositionReadoutTest)
#include "PositionReadoutTest.moc"
