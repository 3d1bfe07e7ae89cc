#include "surface/VisibleText.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QtTest>

using namespace vantrel;

Q_DECLARE_METATYPE(vantrel::LineAlignment)

class VisibleTextTest : public QObject {
    Q_OBJECT

    const TextRoom room{3, 10}; // three lines of ten characters

private slots:
    void wrappedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString x = "x";
        QTest::newRow("short words stay") << "two words\nand a line" << "two words\nand a line";
        QTest::newRow("a long word keeps a line's worth") << x.repeated(50) + " yz" << x.repeated(10) + " yz";
        QTest::newRow("so do long blanks") << "a" + QString(50, ' ') + "b" << "a" + QString(10, ' ') + "b";
        QTest::newRow("lines past the room go") << "1\n2\n3\n4" << "1\n2\n3";
        QTest::newRow("a line separator ends a line") << "1\u20282\u20283\u20284" << "1\u20282\u20283";
        QTest::newRow("a CR is a blank") << "1\r2\r3\r4" << "1\r2\r3\r4";
        QTest::newRow("a long word breaks after its hyphen") << "aaaa-" + QString(30, 'b')
                                                             << "aaaa-" + QString(10, 'b');
        // Break opportunities are looked for as far as the room holds
        // characters (eighty); the rest counts as one piece.
        QTest::newRow("ideographs break anywhere") << QString(200, QChar(0x4E2D)) << QString(89, QChar(0x4E2D));
        QTest::newRow("a surrogate pair stays whole") << x.repeated(9) + "\U0001D400" + x.repeated(20)
                                                      << x.repeated(9) + "\U0001D400";
    }
    void wrappedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(wrappedTextInRoom(text, room), shown);
    }

    // Two lines below the box are kept, cut where the next one starts.
    void wrappedLinesEndTwoBelowTheBox()
    {
        const QFont font = QGuiApplication::font();
        const QFontMetrics metrics(font);
        const QSize box(metrics.horizontalAdvance("word word") + 2, 2 * metrics.height());
        QCOMPARE(wrappedLinesInBox("1\n2\n3\n4\n5\n6", box, font, nullptr), QStringLiteral("1\n2\n3\n4\n"));
        const QString words = QStringLiteral("word ").repeated(11);
        QCOMPARE(wrappedLinesInBox(words, box, font, nullptr), words.first(40));
        QCOMPARE(wrappedLinesInBox("1\n2", box, font, nullptr), QStringLiteral("1\n2"));
    }

    void centredBlock_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<LineAlignment>("alignment");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lines past the room go from both ends")
            << "1\n2\n3\n4\n5\n6\n7" << LineAlignment::Left << "3\n4\n5";
        QTest::newRow("as many from each end") << "1\n2\n3\n4\n5\n6" << LineAlignment::Left << "2\n3\n4\n5";
        QTest::newRow("a line from the left keeps its start")
            << "abcdefghijklmnopqrst" << LineAlignment::Left << "abcdefghij";
        QTest::newRow("a centred line keeps its middle")
            << "abcdefghijklmnopqrst" << LineAlignment::Centred << "fghijklmno";
        QTest::newRow("short lines stay") << "one\ntwo" << LineAlignment::Centred << "one\ntwo";
    }
    void centredBlock()
    {
        QFETCH(QString, text);
        QFETCH(LineAlignment, alignment);
        QFETCH(QString, shown);
        QCOMPARE(centredBlockInRoom(text, room, alignment), shown);
    }

    void firstLineEndsAtCrOrLf()
    {
        QCOMPARE(firstLineOf(u"one\r\ntwo"), u"one");
        QCOMPARE(firstLineOf(u"one\rtwo"), u"one");
        QCOMPARE(firstLineOf(u"one\ntwo"), u"one");
        QCOMPARE(firstLineOf(u"one two"), u"one two");
    }

    void editBoxText()
    {
        const QFontMetrics metrics(QGuiApplication::font());
        const EditBoxText lines = editBoxTextInRoom(u"one\r\ntwo\rtoo\nthree\r\nfour", room, metrics, 1000);
        QCOMPARE(lines.shown, QStringLiteral("one\ntwo\rtoo\nthree"));
        QCOMPARE(lines.lineCount, qsizetype(4));
        int widest = 0;
        for (const char *line : {"one", "two\rtoo", "three", "four"})
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(line)));
        QCOMPARE(lines.widestLine, widest);

        const QString longLine(1000, 'x');
        const EditBoxText wide = editBoxTextInRoom(longLine + "\n\n", room, metrics, 50);
        QCOMPARE(wide.shown, QString(10, 'x') + "\n\n");
        QCOMPARE(wide.lineCount, qsizetype(3));
        QVERIFY(wide.widestLine >= 50);
        QVERIFY(wide.widestLine < metrics.horizontalAdvance(longLine)); // not measured further than worth it
    }
};

QTEST_MAIN(VisibleTextTest)
#include "VisibleTextTest.moc"
