/*
 * Checks two functions against data rows that give each input with its exact expected output.
 * shownInWindow cuts a text to at most a given count of UTF-16 units, with an ellipsis in the last
 * place. shownInWindowByLine cuts each line to a count and keeps only a given number of lines. The
 * length bound is also checked on its own for every row.
 */
#include "widgets/WindowText.h"

#include <QtTest>

using namespace vantrel;

// What the window system is handed of a long text.
class WindowTextTest : public QObject {
    Q_OBJECT

private slots:
    void shownInWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("most");
        QTest::addColumn<QString>("shown");
        const QString ellipsis = QStringLiteral("\u2026");
        const QString x255(255, u'x');
        QTest::newRow("short: as it is") << QStringLiteral("New Dialog") << 256 << QStringLiteral("New Dialog");
        QTest::newRow("empty") << QString() << 256 << QString();
        QTest::newRow("exactly the most: as it is") << QString(256, u'x') << 256 << QString(256, u'x');
        // 257 units against a most of 256 give 255 x plus the ellipsis, 256 in all.
        QTest::newRow("one more: cut, the last place is the ellipsis") << QString(257, u'x') << 256 << x255 + ellipsis;
        QTest::newRow("20 MiB") << QString(20 * 1024 * 1024, u'x') << 256 << x255 + ellipsis;
        // U+1F600 is two UTF-16 units; the cut would fall between them.
        QTest::newRow("a character of two units is not cut in half")
            << QString(254, u'x') + QStringLiteral("\U0001F600") + QStringLiteral("tail") << 256
            << QString(254, u'x') + ellipsis;
        // 253 x and the two-unit character make 255, so with the ellipsis the text is exactly 256;
        // in the row before, 254 x leave one place, too few for the pair, so the whole character
        // is dropped.
        QTest::newRow("a character of two units that fits stays")
            << QString(253, u'x') + QStringLiteral("\U0001F600") + QStringLiteral("tail") << 256
            << QString(253, u'x') + QStringLiteral("\U0001F600") + ellipsis;
    }
    void shownInWindow()
    {
        QFETCH(QString, text);
        QFETCH(int, most);
        QFETCH(QString, shown);
        QCOMPARE(vantrel::shownInWindow(text, most), shown);
        // Checks the length bound on its own, so a wrong expected value in a row cannot hide an
        // overlong result.
        QVERIFY(vantrel::shownInWindow(text, most).size() <= most);
    }

    // A message keeps every line; only a line too long is cut, and a text of
    // too many lines ends with an ellipsis line.
    void shownInWindowByLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString e = QStringLiteral("\u2026");
        QTest::newRow("short lines: as they are")
            << QStringLiteral("line 3:\r\nWidth = 10\r\nnot read") << QStringLiteral("line 3:\r\nWidth = 10\r\nnot read");
        // 100 v against a line limit of 10 give 9 v plus the ellipsis, and the CR LF on either
        // side of the line stays.
        QTest::newRow("one long line among short ones, CR LF kept")
            << QStringLiteral("before\r\n") + QString(100, u'v') + QStringLiteral("\r\nafter")
            << QStringLiteral("before\r\n") + QString(9, u'v') + e + QStringLiteral("\r\nafter");
        // Five lines against a most of three keep the first three, and the ellipsis takes the
        // place of a fourth line.
        QTest::newRow("too many lines") << QStringLiteral("a\nb\nc\nd\ne") << QStringLiteral("a\nb\nc\n") + e;
        QTest::newRow("as many lines as the most") << QStringLiteral("a\nb\nc") << QStringLiteral("a\nb\nc");
    }
    void shownInWindowByLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // Every row is checked with a limit of 10 units per line and 3 lines.
        QCOMPARE(vantrel::shownInWindowByLine(text, 10, 3), shown);
    }
};

QTEST_MAIN(WindowTextTest)
#include "WindowTextTest.moc"
