/*
 * Checks how twips become host-unit text: the value is divided by 22.5 (Standard) or 20.5
 * (WindowHeight) and rounded to hundredths, with exact halves going to the even digit. Trailing
 * zeros are dropped, the caller's separator is used, and a zero never carries a minus sign. Each
 * accepted value must give the same text whether it is appended to an existing string or returned
 * by hostUnitsText. NaN, infinities and anything beyond plus or minus 2^24 twips must be refused,
 * with the output left unchanged. A seeded random sweep reads each text back as hundredths and
 * checks the rounding rule in long double arithmetic.
 */
#include "xmlfile/HostUnits.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cfloat>
#include <cmath>
#include <limits>

using namespace vantrel;

// HostDivisor is used as a QTest column type, which needs this declaration.
Q_DECLARE_METATYPE(vantrel::HostDivisor)

namespace {

// Hundredths back from a text written with a full stop.
bool parseHundredths(const QString &text, qint64 &hundredths)
{
    // The parse rejects an empty fraction, more than two digits or a trailing zero, so any text
    // carrying those fails the sweep.
    bool ok = false;
    const qsizetype dot = text.indexOf(u'.');
    const bool negative = text.startsWith(u'-');
    // The length skips the sign when there is one, and a negative length takes the rest of the
    // text. For "-0.5", dot is 2 and whole is mid(1, 1), which is "0".
    const QString whole = text.mid(negative ? 1 : 0, dot < 0 ? -1 : dot - (negative ? 1 : 0));
    qint64 value = whole.toLongLong(&ok) * 100;
    if (!ok)
        return false;
    if (dot >= 0) {
        const QString frac = text.mid(dot + 1);
        if (frac.isEmpty() || frac.size() > 2 || frac.endsWith(u'0'))
            return false;
        // A single digit is tenths: "12.5" gives 1200 + 50 = 1250 hundredths.
        value += frac.size() == 1 ? frac.toInt() * 10 : frac.toInt();
    }
    hundredths = negative ? -value : value;
    return true;
}

} // namespace

class HostUnitsTest : public QObject {
    Q_OBJECT
private slots:
    void convert_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<HostDivisor>("divisor");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        const auto std = HostDivisor::Standard;
        const auto height = HostDivisor::WindowHeight;
        const QString dot = QStringLiteral(".");

        QTest::newRow("360 whole") << 360.0 << std << dot << "16";
        QTest::newRow("240 two decimals") << 240.0 << std << dot << "10.67";
        QTest::newRow("15 keeps the leading zero") << 15.0 << std << dot << "0.67";
        QTest::newRow("-90 negative whole") << -90.0 << std << dot << "-4";
        QTest::newRow("281.25 no trailing zero") << 281.25 << std << dot << "12.5";
        QTest::newRow("2.25 one decimal below one") << 2.25 << std << dot << "0.1";
        QTest::newRow("zero") << 0.0 << std << dot << "0";
        QTest::newRow("negative zero") << -0.0 << std << dot << "0";
        // -0.1f over 22.5 is about -0.0044, which rounds to zero and so must print with no sign.
        QTest::newRow("tiny negative is not -0") << double(-0.1f) << std << dot << "0";
        QTest::newRow("window width 6765") << 6765.0 << std << dot << "300.67";
        QTest::newRow("window height 4200") << 4200.0 << height << dot << "204.88";
        // 41 / 20.5 is exactly 2, so nothing follows the whole part.
        QTest::newRow("height divides by 20.5") << 41.0 << height << dot << "2";

        // Exactly halfway on the exact value: to the even last digit.
        QTest::newRow("0.5625 is 0.025 -> 0.02") << 0.5625 << std << dot << "0.02";
        QTest::newRow("1.6875 is 0.075 -> 0.08") << 1.6875 << std << dot << "0.08";
        QTest::newRow("-0.5625 is -0.025 -> -0.02") << -0.5625 << std << dot << "-0.02";
        QTest::newRow("1125.5625 is 50.025 -> 50.02") << 1125.5625 << std << dot << "50.02";
        QTest::newRow("height 2.5625 is 0.125 -> 0.12") << 2.5625 << height << dot << "0.12";
        QTest::newRow("height 7.6875 is 0.375 -> 0.38") << 7.6875 << height << dot << "0.38";

        QTest::newRow("comma") << 240.0 << std << QStringLiteral(",") << "10,67";
        QTest::newRow("comma, whole value has none") << 360.0 << std << QStringLiteral(",") << "16";
        // -3000.5 / 22.5 is -133.3555..., which rounds to -133.36.
        QTest::newRow("separator of two units") << -3000.5 << std << QStringLiteral("\u066B") << "-133\u066B36";

        // The ends of the range a design holds, and the tiniest values.
        QTest::newRow("the limit, 2^24") << 16777216.0 << std << dot << "745654.04";
        // 22.5 × 745654 is 16777215, so the remaining twip adds 0.0444..., which rounds to .04.
        QTest::newRow("minus the limit") << -16777216.0 << std << dot << "-745654.04";
        // 20.5 × 818400 is 16777200, and the remaining 16 twips add 0.7804..., which rounds to
        // .78.
        QTest::newRow("height at the limit") << 16777216.0 << height << dot << "818400.78";
        // 16777215 / 22.5 is exactly 745654, so no decimals are written.
        QTest::newRow("largest float below the limit") << double(std::nextafter(16777216.0f, 0.0f)) << std << dot
                                                       << "745654";
        // The 15.9375 twips above 16777200 give 0.7774..., which also rounds to .78.
        QTest::newRow("fractional double near the limit") << 16777215.9375 << height << dot << "818400.78";
        QTest::newRow("smallest subnormal") << 5e-324 << std << dot << "0";
        QTest::newRow("smallest float subnormal") << double(FLT_TRUE_MIN) << height << dot << "0";
    }
    void convert()
    {
        QFETCH(double, twips);
        QFETCH(HostDivisor, divisor);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QString out = QStringLiteral("x=");
        // The prefix must survive, so appending adds to the text and does not replace it.
        QVERIFY(appendHostUnits(out, twips, divisor, separator));
        QCOMPARE(out, QStringLiteral("x=") + expected);
        QCOMPARE(hostUnitsText(twips, divisor, separator), expected);
    }

    // Values no design holds are refused, not written.
    void refused_data()
    {
        QTest::addColumn<double>("twips");
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("+inf") << std::numeric_limits<double>::infinity();
        QTest::newRow("-inf") << -std::numeric_limits<double>::infinity();
        // The limit itself is accepted by the rows above; one step past it on either side is
        // refused.
        QTest::newRow("next double beyond the limit") << std::nextafter(16777216.0, 1e300);
        QTest::newRow("next float below minus the limit") << double(std::nextafter(-16777216.0f, -1e30f));
        QTest::newRow("FLT_MAX") << double(FLT_MAX);
        QTest::newRow("DBL_MAX") << DBL_MAX;
    }
    void refused()
    {
        QFETCH(double, twips);
        for (HostDivisor divisor : {HostDivisor::Standard, HostDivisor::WindowHeight}) {
            QString out = QStringLiteral("kept");
            QVERIFY(!appendHostUnits(out, twips, divisor, u"."));
            QCOMPARE(out, QStringLiteral("kept"));
            // formatHostUnits signals refusal by returning -1 instead of a length.
            char16_t buf[16];
            QCOMPARE(formatHostUnits(buf, twips, divisor, u"."), qsizetype(-1));
        }
    }

    // Floats across the whole range a design holds, checked against the
    // defining inequality in exact long double arithmetic: |40 v - 9 r| <= 4.5
    // (20.5: |200 v - 41 r| <= 20.5), and r even when equal. 40 v and 9 r are
    // exact there.
    void randomFloatsRoundExactly_data()
    {
        QTest::addColumn<HostDivisor>("divisor");
        QTest::newRow("22.5") << HostDivisor::Standard;
        QTest::newRow("20.5") << HostDivisor::WindowHeight;
    }
    void randomFloatsRoundExactly()
    {
        QFETCH(HostDivisor, divisor);
        // 100 / 22.5 is 40/9 and 100 / 20.5 is 200/41, so r hundredths should be close to num × v
        // / den.
        const long double num = divisor == HostDivisor::Standard ? 40 : 200;
        const long double den = divisor == HostDivisor::Standard ? 9 : 41;
        // A fixed seed makes every run check the same values.
        QRandomGenerator rng(20260613);
        for (int i = 0; i < 100000; ++i) {
            // Multiples of 1/16 twip hit the exact halves; others cover the rest.
            float v;
            if (i % 2 == 0)
                v = float(qint32(rng.bounded(-2000000, 2000000))) / 16.0f;
            else
                v = std::ldexp(float(rng.generateDouble() * 2 - 1), int(rng.bounded(-30, 25)));
            const QString text = hostUnitsText(v, divisor, u".");
            qint64 r = 0;
            QVERIFY2(parseHundredths(text, r), qPrintable(text));
            const long double diff = std::fabs(num * (long double)v - den * (long double)r);
            const long double half = den / 2;
            QVERIFY2(diff <= half, qPrintable(QStringLiteral("%1 -> %2").arg(double(v), 0, 'g', 9).arg(text)));
            // An exact tie is only acceptable when the chosen hundredth is even.
            if (diff == half)
                QVERIFY2(r % 2 == 0, qPrintable(QStringLiteral("%1 -> %2").arg(double(v), 0, 'g', 9).arg(text)));
            // A value that rounds to zero must not print as "-0".
            if (r == 0)
                QVERIFY(!text.startsWith(u'-'));
        }
    }
};

// No widgets are made here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(HostUnitsTest)
#include "HostUnitsTest.moc"
