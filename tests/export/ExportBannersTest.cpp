#include "export/ExportBanners.h"

#include <QtTest>

using namespace vantrel;

namespace {

const QRgb frameRed = qRgb(220, 0, 0);

// The script line's own ink is navy (blue above red); the window ID's is
// maroon. Antialiased edges keep the same balance.
bool isScriptInk(QRgb pixel) { return pixel != qRgb(255, 255, 255) && qBlue(pixel) > qRed(pixel); }

QRect frameBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == frameRed)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool columnHasScriptInk(const QImage &image, int x, int top, int bottom, int *lowestInk = nullptr)
{
    bool ink = false;
    for (int y = top; y <= bottom; ++y) {
        if (isScriptInk(image.pixel(x, y))) {
            ink = true;
            if (lowestInk)
                *lowestInk = std::max(*lowestInk, y);
        }
    }
    return ink;
}

} // namespace

class ExportBannersTest : public QObject {
    Q_OBJECT

private slots:
    void bannersHaveTheirPixelSizes()
    {
        QCOMPARE(captionBanner().size(), QSize(270, 122));
        QCOMPARE(windowIdBanner().size(), QSize(426, 50));
    }

    // Beside the frame, on either side, comes a blank gap and then a
    // quotation mark: ink high in the line only, not a comma or a parenthesis
    // that would show if the frame had covered the mark.
    void windowIdFrameLeavesTheQuotationMarksWhole_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("opening mark, left of the frame") << -1;
        QTest::newRow("closing mark, right of the frame") << 1;
    }
    void windowIdFrameLeavesTheQuotationMarksWhole()
    {
        QFETCH(int, step);
        const QImage image = windowIdBanner().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect frame = frameBounds(image);
        QVERIFY(frame.width() > 20 && frame.height() > 8);
        for (int y = frame.top(); y <= frame.bottom(); ++y)
            for (int x = frame.left(); x <= frame.right(); ++x)
                QVERIFY2(!isScriptInk(image.pixel(x, y)), "the frame covers the script line");

        int x = step < 0 ? frame.left() - 1 : frame.right() + 1;
        QVERIFY2(!columnHasScriptInk(image, x, frame.top(), frame.bottom()), "the frame touches a quotation mark");
        while (x > 0 && x < image.width() - 1 && !columnHasScriptInk(image, x, frame.top(), frame.bottom()))
            x += step;
        int lowestInk = -1;
        while (columnHasScriptInk(image, x, frame.top(), frame.bottom(), &lowestInk))
            x += step;
        QVERIFY2(lowestInk >= 0 && lowestInk < frame.center().y(), "no quotation mark beside the frame");
    }
};

QTEST_MAIN(ExportBannersTest)
#include "ExportBannersTest.moc"
