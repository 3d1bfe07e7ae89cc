#include "dlgfile/DialogTextParser.h"

#include <QtTest>

using namespace vantrel;

// Blocks and values of many megabytes. The regular expression engine gives up
// silently on such subjects when a pattern takes a step per character, and a
// search that restarts at every candidate goes quadratic; these cases check
// that the reader still gives the right answer.
namespace {

constexpr qsizetype tenMegabytes = 10 * 1000 * 1000;

QString repeatedTo(const QString &piece, qsizetype length)
{
    return piece.repeated(length / piece.size() + 1).first(length);
}

QString prose(qsizetype length)
{
    return repeatedTo(QStringLiteral("The quick brown fox jumps over the lazy dog, seven times a week. "), length);
}

QString labelWith(const QString &key, const QString &value)
{
    QString text = QStringLiteral("Begin Label\r\n");
    const QStringList keys{"Name", "Text", "Left", "Top", "Width", "Height"};
    for (const QString &k : keys)
        text += QStringLiteral("   %1 = %2\r\n").arg(k, k == key ? value : QStringLiteral("1"));
    return text + QStringLiteral("End\r\n");
}

} // namespace

class LargeDialogFileTest : public QObject {
    Q_OBJECT
private slots:
    void tenMegabyteValue_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("Text, prose") << "Text" << prose(tenMegabytes);
        QTest::newRow("Text, one letter") << "Text" << QString(tenMegabytes, u'x');
        QTest::newRow("Name, blanks inside") << "Name" << "a" + QString(tenMegabytes, u' ') + "b";
        QTest::newRow("Width, leading zeros") << "Width" << QString(tenMegabytes, u'0') + "975";
    }
    void tenMegabyteValue()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const DialogTextParse parse = parseDialogText(labelWith(key, value), QLocale::c());
        QVERIFY2(parse.succeeded(), qPrintable(parse.fault));
        QCOMPARE(parse.records.size(), 1);
        const ControlRecord &r = parse.records.first();
        if (key == u"Text")
            QVERIFY(r.Text == value);
        else if (key == u"Name")
            QVERIFY(r.Name == value);
        else
            QVERIFY(r.Width == 975.f);
    }

    void tenMegabyteKindWord()
    {
        const QString kind = QString(tenMegabytes, u'K');
        const DialogTextParse parse =
            parseDialogText(labelWith({}, {}).replace(QStringLiteral("Label"), kind), QLocale::c());
        QVERIFY2(parse.succeeded(), qPrintable(parse.fault));
        QVERIFY(parse.records.first().Kind == kind);
    }

    // A block that is nearly all letters e costs the engine a step per letter;
    // without the JIT that passes PCRE2's match limit. The reader must then
    // say so rather than report a missing block or key.
    void denseBlockIsReadOrReportedTooLong()
    {
        const QString value = QString(tenMegabytes, u'e');
        const DialogTextParse parse = parseDialogText(labelWith(QStringLiteral("Text"), value), QLocale::c());
        if (parse.succeeded())
            QVERIFY(parse.records.first().Text == value);
        else
            QCOMPARE(parse.fault, QStringLiteral("The block that starts on line 1 is too long to be read."));
    }

    // Shapes that make a naive search restart at every candidate and scan on
    // to the end of the text.
    void pathologicalShapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("records");
        const qsizetype size = 4 * 1000 * 1000;
        const QString label = labelWith({}, {});
        QTest::newRow("begin without end") << repeatedTo(QStringLiteral("begin "), size) << 0;
        QTest::newRow("begins cut off by vertical tabs") << repeatedTo(QStringLiteral("begin \v"), size) + label << 1;
        QTest::newRow("keys without line end") << "Begin Label " + repeatedTo(QStringLiteral("text=x "), size) + " End"
                                               << 0;
        QTest::newRow("blanks without line end")
            << QString(label).replace(QStringLiteral("End"), "Text = " + QString(size, u' ') + "End") << 1;
        QTest::newRow("keys on one long line")
            << QString(label).replace(QStringLiteral("Name = 1"), "Name = 1 " + repeatedTo(QStringLiteral("name=x "), size))
            << 1;
        QTest::newRow("many begins in one block")
            << QString(label).replace(QStringLiteral("Begin Label"), "Begin Label " + repeatedTo(QStringLiteral("begin "), size))
            << 1;
    }
    void pathologicalShapes()
    {
        QFETCH(QString, text);
        QFETCH(int, records);
        const DialogTextParse parse = parseDialogText(text, QLocale::c());
        QCOMPARE(parse.records.size(), records);
        if (records == 0)
            QVERIFY(!parse.succeeded());
    }
};

QTEST_GUILESS_MAIN(LargeDialogFileTest)
#include "LargeDialogFileTest.moc"
