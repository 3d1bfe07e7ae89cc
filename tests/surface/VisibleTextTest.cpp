/*
 * Checks the functions that cut a control's words down to what it shows, and the memo that caches
 * those cuts. The cutting functions covered are wrapping into a room of lines and characters,
 * wrapping into a pixel box with a font, centring a block, taking a first line, and measuring edit
 * box text. Each data-driven test pairs a _data slot, which fills named rows, with the slot of the
 * same name, which QFETCHes one row per run. The room-based tests share one room of three lines by
 * ten characters.
 */
#include "surface/ShownTextMemo.h"
#include "surface/VisibleText.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QtTest>

using namespace vantrel;

// Registering LineAlignment lets QtTest hold it in a data column and QFETCH it back.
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
        // Fifty x's become ten, one line's worth, and the short word after them still follows.
        QTest::newRow("a long word keeps a line's worth") << x.repeated(50) + " yz" << x.repeated(10) + " yz";
        QTest::newRow("so do long blanks") << "a" + QString(50, ' ') + "b" << "a" + QString(10, ' ') + "b";
        // The room holds three lines, so the fourth is dropped.
        QTest::newRow("lines past the room go") << "1\n2\n3\n4" << "1\n2\n3";
        QTest::newRow("a line separator ends a line") << "1\u20282\u20283\u20284" << "1\u20282\u20283";
        // A lone CR does not end a line, so the seven characters stay on one line within the ten.
        QTest::newRow("a CR is a blank") << "1\r2\r3\r4" << "1\r2\r3\r4";
        QTest::newRow("a long word breaks after its hyphen") << "aaaa-" + QString(30, 'b')
                                                             << "aaaa-" + QString(10, 'b');
        // Break opportunities are looked for as far as the room holds
        // characters (eighty); the rest counts as one piece.
        QTest::newRow("ideographs break anywhere") << QString(200, QChar(0x4E2D)) << QString(89, QChar(0x4E2D));
        // The pair sits at code units nine and ten, straddling the ten-character line end, so it
        // is kept whole and the x's after it go.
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
        // The box is two lines high and just wide enough for "word word" plus two pixels.
        const QSize box(metrics.horizontalAdvance("word word") + 2, 2 * metrics.height());
        // Two lines fit and two more below are kept, so six lines keep four; the fifth line's
        // start leaves a trailing newline.
        QCOMPARE(wrappedLinesInBox("1\n2\n3\n4\n5\n6", box, font, nullptr), QStringLiteral("1\n2\n3\n4\n"));
        const QString words = QStringLiteral("word ").repeated(11);
        // Eleven "word " pieces wrap two to a line, so four lines hold eight pieces: forty
        // characters.
        QCOMPARE(wrappedLinesInBox(words, box, font, nullptr), words.first(40));
        QCOMPARE(wrappedLinesInBox("1\n2", box, font, nullptr), QStringLiteral("1\n2"));
    }

    void centredBlock_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<LineAlignment>("alignment");
        QTest::addColumn<QString>("shown");
        // Seven lines into three: two go from the top and two from the bottom.
        QTest::newRow("lines past the room go from both ends")
            << "1\n2\n3\n4\n5\n6\n7" << LineAlignment::Left << "3\n4\n5";
        // Six lines against a room of three keep four: one is taken from each end, never more from
        // one end than the other.
        QTest::newRow("as many from each end") << "1\n2\n3\n4\n5\n6" << LineAlignment::Left << "2\n3\n4\n5";
        QTest::newRow("a line from the left keeps its start")
            << "abcdefghijklmnopqrst" << LineAlignment::Left << "abcdefghij";
        // Twenty characters into ten: centring drops five from each side, keeping f through o.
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
        // CRLF, a lone CR and LF each end the first line.
        QCOMPARE(firstLineOf(u"one\r\ntwo"), u"one");
        QCOMPARE(firstLineOf(u"one\rtwo"), u"one");
        QCOMPARE(firstLineOf(u"one\ntwo"), u"one");
        QCOMPARE(firstLineOf(u"one two"), u"one two");
    }

    void editBoxText()
    {
        const QFontMetrics metrics(QGuiApplication::font());
        // For the edit box a lone CR does not end a line, so "two\rtoo" is one line. Four lines
        // are counted, but only three are shown.
        const EditBoxText lines = editBoxTextInRoom(u"one\r\ntwo\rtoo\nthree\r\nfour", room, metrics, 1000);
        QCOMPARE(lines.shown, QStringLiteral("one\ntwo\rtoo\nthree"));
        // widestLine covers all four lines, including "four", which is not shown.
        QCOMPARE(lines.lineCount, qsizetype(4));
        int widest = 0;
        for (const char *line : {"one", "two\rtoo", "three", "four"})
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(line)));
        QCOMPARE(lines.widestLine, widest);

        const QString longLine(1000, 'x');
        // A width worth measuring of 50 stops the measuring early, so widestLine is at least 50
        // but below the full line's advance.
        const EditBoxText wide = editBoxTextInRoom(longLine + "\n\n", room, metrics, 50);
        // The long line is cut to the room's ten characters, and both empty lines are kept, giving
        // three lines.
        QCOMPARE(wide.shown, QString(10, 'x') + "\n\n");
        QCOMPARE(wide.lineCount, qsizetype(3));
        QVERIFY(wide.widestLine >= 50);
        QVERIFY(wide.widestLine < metrics.horizontalAdvance(longLine)); // not measured further than worth it
    }

    // The memo knows a text by what it says: the same words held in another
    // string are cut once, and words that differ anywhere are cut anew.
    void memoKnowsTextsByTheirWords_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("cuts");
        // Words long enough that rows differing only at either end, or by length, are told apart.
        const QString words = QString(4000, u'x') + u'y';
        QTest::newRow("the same string") << words << words << 1;
        // Copying the characters gives a separate string with the same contents.
        QTest::newRow("the same words, another string") << QString(words.data(), words.size()) << words << 1;
        QTest::newRow("the last character differs") << words << QString(4000, u'x') + u'z' << 2;
        QTest::newRow("the first character differs") << words << u'w' + QString(3999, u'x') + u'y' << 2;
        QTest::newRow("one character more") << words << words + u'y' << 2;
    }
    void memoKnowsTextsByTheirWords()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, cuts);
        ShownTextMemo memo;
        int made = 0;
        // Each call numbers its cut, so the returned text shows which cut the memo gave back, and
        // made counts the calls.
        const auto cut = [&] {
            ++made;
            return ShownText{QStringLiteral("cut %1").arg(made)};
        };
        const ShownTextMemo::Key firstKey{first, ControlKind::EditBox, QSize(120, 60), QStringLiteral("font"), 96, 500};
        ShownTextMemo::Key secondKey = firstKey;
        secondKey.words = second;
        QCOMPARE(memo.recall(firstKey, cut).text, QStringLiteral("cut 1"));
        QCOMPARE(memo.recall(secondKey, cut).text, QStringLiteral("cut %1").arg(cuts));
        QCOMPARE(made, cuts);
        // Recalling the second key left the first key's cut in place.
        QCOMPARE(memo.recall(firstKey, cut).text, QStringLiteral("cut 1")); // the first is still known
        QCOMPARE(made, cuts);
    }

    // Anything else that decides the cut tells two keys apart too.
    void memoKnowsTheBoxAndFont_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("kind") << 0;
        QTest::newRow("box") << 1;
        QTest::newRow("font") << 2;
        QTest::newRow("dpi") << 3;
        QTest::newRow("width worth measuring") << 4;
    }
    void memoKnowsTheBoxAndFont()
    {
        QFETCH(int, change);
        const QString words(4000, u'x');
        const ShownTextMemo::Key key{words, ControlKind::EditBox, QSize(120, 60), QStringLiteral("font"), 96, 500};
        ShownTextMemo::Key other = key;
        // Each row changes exactly one field of the key.
        switch (change) {
        case 0: other.kind = ControlKind::Label; break;
        case 1: other.box = QSize(120, 61); break;
        case 2: other.fontKey = QStringLiteral("font,bold"); break;
        case 3: other.fontDpi = 120; break;
        case 4: other.widthWorthMeasuring = 501; break;
        }
        ShownTextMemo memo;
        int made = 0;
        const auto cut = [&] { return ShownText{QString::number(++made)}; };
        memo.recall(key, cut);
        // A second cut, "2", shows that the memo did not reuse the first.
        QCOMPARE(memo.recall(other, cut).text, QStringLiteral("2"));
    }
};

// QTEST_MAIN creates the application object that QGuiApplication::font needs. The .moc include
// supplies the Q_OBJECT code for this class, which is declared in a .cpp file.
QTEST_MAIN(VisibleTextTest)
#include "VisibleTextTest.moc"
