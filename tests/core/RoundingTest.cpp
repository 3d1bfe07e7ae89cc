/*
 * Checks roundHalfEven, roundedDiv and TwipScale with Qt Test. Table rows pair an input with its
 * expected int, and a sweep compares roundHalfEven with a floor-based definition. Halves go to the
 * even neighbour, values beyond int and infinities saturate to the int limits, and NaN gives 0.
 */
#include "core/Rounding.h"
#include "core/TwipScale.h"

#include <QtTest>
#include <limits>

using namespace vantrel;

class RoundingTest : public QObject {
    Q_OBJECT
private slots:
    void halfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("-3.5") << -3.5 << -4;
        QTest::newRow("410.5") << 410.5 << 410;
        QTest::newRow("411.5") << 411.5 << 412;
        QTest::newRow("2.4999") << 2.4999 << 2;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("huge saturates") << 1e12 << std::numeric_limits<int>::max();
        QTest::newRow("-huge saturates") << -1e12 << std::numeric_limits<int>::min();
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0;
        QTest::newRow("-0") << -0.0 << 0;
        // 2147483646.5 is exact in a double, so it is a true half and goes to the even 2147483646.
        QTest::newRow("largest half below the top") << 2147483646.5 << 2147483646;
        QTest::newRow("just below the top") << 2147483646.75 << 2147483647;
        QTest::newRow("the top") << 2147483647.0 << std::numeric_limits<int>::max();
        // Half-even would give 2147483648, one past int max, so the result saturates.
        QTest::newRow("a half above the top") << 2147483647.5 << std::numeric_limits<int>::max();
        QTest::newRow("the bottom") << -2147483648.0 << std::numeric_limits<int>::min();
        // The even neighbour of this half is -2147483648, which is int min itself, not a
        // saturation.
        QTest::newRow("a half above the bottom") << -2147483647.5 << std::numeric_limits<int>::min();
        QTest::newRow("just above the bottom") << -2147483646.75 << -2147483647;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << std::numeric_limits<int>::max();
        QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity() << std::numeric_limits<int>::min();
    }
    void halfEven()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(roundHalfEven(value), expected);
    }

    // Every quarter, and the neighbours of every half, over the pixels of any
    // screen and beyond: the nearest whole number, halves to the even one.
    void halfEvenAgreesWithTheDefinition()
    {
        const auto expected = [](double v) {
            const double below = std::floor(v);
            const double rest = v - below;
            // On an exact half the even neighbour wins, and negatives work through floor: for
            // -2.5, below is -3, fmod(-3, 2) is -1, so the result is -2.
            const double nearest = rest < 0.5 ? below : rest > 0.5 ? below + 1 : (std::fmod(below, 2.0) == 0 ? below : below + 1);
            return static_cast<int>(nearest);
        };
        // The sweep covers -100000 to 100000 in quarters. The nextafter neighbours sit just off
        // each half: 2.5 rounds to 2, while its upper neighbour rounds to 3.
        for (int quarter = -400000; quarter <= 400000; ++quarter) {
            const double v = quarter / 4.0;
            for (double at : {v, std::nextafter(v, -1e9), std::nextafter(v, 1e9)})
                if (roundHalfEven(at) != expected(at))
                    QFAIL(qPrintable(QStringLiteral("%1 rounds to %2").arg(at, 0, 'g', 17).arg(roundHalfEven(at))));
        }
        // These halves lie past the sweep but are still exact in a double, so the tie rule is
        // tested near the int limits.
        for (double v : {1e9 + 0.5, 1e9 + 1.5, -1e9 - 0.5, -1e9 - 1.5, 2147483645.5, -2147483645.5})
            QCOMPARE(roundHalfEven(v), expected(v));
    }

    void roundedDiv_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("expected");
        // The value is rounded half-even first, then divided with truncation toward zero: -21 / 2
        // = -10.5 gives -10, and 410.5 gives 410, then 205.
        QTest::newRow("-21 div 2 truncates toward zero") << -21.0 << 2 << -10;
        QTest::newRow("free width -335") << -335.0 << 2 << -167;
        QTest::newRow("410.5 rounds to 410 first") << 410.5 << 2 << 205;
        QTest::newRow("411.5 rounds to 412 first") << 411.5 << 2 << 206;
        QTest::newRow("214.5 -> 214 -> 107") << 214.5 << 2 << 107;
        QTest::newRow("215.5 -> 216 -> 108") << 215.5 << 2 << 108;
        QTest::newRow("-120 div 90") << -120.0 << 90 << -1;
        QTest::newRow("-45 div 90") << -45.0 << 90 << 0;
        QTest::newRow("490 div 90") << 490.0 << 90 << 5;
    }
    void roundedDiv()
    {
        QFETCH(double, a);
        QFETCH(int, n);
        QFETCH(int, expected);
        QCOMPARE(vantrel::roundedDiv(a, n), expected);
    }

    void twipScaleAt96Dpi()
    {
        // At 96 dpi one pixel is 1440 / 96 = 15 twips, so 6765 twips is 451 pixels.
        const TwipScale s = TwipScale::fromDpi(96, 96);
        QCOMPARE(s.x, 15.0f);
        QCOMPARE(s.y, 15.0f);
        QCOMPARE(s.pixelsToTwipsX(6), 90.0f);
        QCOMPARE(s.twipsToPixelsX(6765), 451);
        QCOMPARE(s.twipsToPixelsY(4200), 280);
        QCOMPARE(s.twipsToPixelsX(22.5), 2); // 1.5 -> 2
        QCOMPARE(s.twipsToPixelsX(37.5), 2); // 2.5 -> 2
    }
};

// Runs the tests without creating a Qt application object.
QTEST_APPLESS_MAIN(RoundingTest)
#include "RoundingTest.moc"
