#include "designfile/DesignFileReader.h"
#include "designfile/DocumentLoader.h"
#include "support/TestFiles.h"
#include "support/TestData.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace vantrel;

namespace {

QString fixture(const char *name) { return vantrel::test::testDataPath("/fixtures/") + QLatin1String(name); }

// The example file with one piece of it written differently. Its elements
// are Label 1, Button 1 (deleted) and TextBox 1, in that order.
QByteArray edited(const QByteArray &from, const QByteArray &to)
{
    QByteArray bytes = test::readAll(fixture("example.vwd"));
    if (bytes.count(from) != 1)
        qFatal("\"%s\" is not in the example file exactly once", from.constData());
    return bytes.replace(from, to);
}

QString openFailure(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
}

QString messageFor(const QString &fileName, const QString &fault)
{
    return QStringLiteral("Cannot load the design file \"%1\".\n\n%2").arg(fileName, fault);
}

const QString kinds = QStringLiteral("The kinds are Label, TextBox, EditBox, CheckBox, OptionButton and Button.");

} // namespace

class DesignFileRefusalTest : public QObject {
    Q_OBJECT
private slots:
    // Each file is refused with one message that names the file and the
    // fault, and hands out no document. An empty fault: the file loads.
    void refusesBadFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<float>("twipsPerPixel");
        QTest::addColumn<QString>("fault");

        // Not JSON: Qt's own words, and where it stopped.
        QTest::newRow("empty file") << QByteArray() << 15.f << "The file is not valid JSON: illegal value at byte 0.";
        QTest::newRow("cut short") << QByteArray("{\"format\": ") << 15.f
                                   << "The file is not valid JSON: unterminated object at byte 11.";
        QTest::newRow("more after the end") << QByteArray("{} x") << 15.f
                                            << "The file is not valid JSON: garbage at the end of the document at byte 3.";
        QTest::newRow("number beyond any double") << edited("\"left\": 3142", "\"left\": 1e400") << 15.f
                                                  << "The file is not valid JSON: illegal number at byte 441.";

        // Another kind of file.
        QTest::newRow("not an object") << QByteArray("[]") << 15.f << "The file is not a JSON object.";
        QTest::newRow("no format") << QByteArray("{}") << 15.f
                                   << "The file is not a design file: it does not give its format as \"Vantrel Window "
                                      "Designer design\".";
        QTest::newRow("format not text") << QByteArray("{\"format\": 1}") << 15.f
                                         << "The file is not a design file: it does not give its format as \"Vantrel "
                                            "Window Designer design\".";
        QTest::newRow("another format") << edited("Vantrel Window Designer design", "Tiled map") << 15.f
                                        << "The file is not a design file: its format is \"Tiled map\", not \"Vantrel "
                                           "Window Designer design\".";

        // Versions.
        QTest::newRow("newer version") << edited("\"version\": 1", "\"version\": 2") << 15.f
                                       << "The file is in version 2 of the design file format, but this program reads "
                                          "only version 1. A newer version of the program is needed to open it.";
        QTest::newRow("version 0") << edited("\"version\": 1", "\"version\": 0") << 15.f
                                   << "The file gives version 0 of the design file format, but the versions start at 1.";
        QTest::newRow("version 1.5") << edited("\"version\": 1", "\"version\": 1.5") << 15.f
                                     << "The file: the \"version\" field must be a whole number.";
        QTest::newRow("version as text") << edited("\"version\": 1", "\"version\": \"1\"") << 15.f
                                         << "The file: the \"version\" field must be a whole number.";
        QTest::newRow("no version") << edited("\"version\": 1,", "") << 15.f
                                    << "The file: the \"version\" field is missing.";

        // The window.
        QTest::newRow("no window") << edited("\"window\"", "\"Window\"") << 15.f
                                   << "The file: the \"window\" field is missing.";
        QTest::newRow("window not an object") << edited("\"window\": {", "\"window\": 5, \"old\": {") << 15.f
                                              << "The file: the \"window\" field must be an object.";
        QTest::newRow("caption not text") << edited("\"caption\": \"New Dialog\"", "\"caption\": null") << 15.f
                                          << "The window: the \"caption\" field must be text.";
        QTest::newRow("window width 0") << edited("\"width\": 6885", "\"width\": 0") << 15.f
                                        << "The window: the \"width\" value 0 is not above 0 twips.";
        QTest::newRow("window width -0") << edited("\"width\": 6885", "\"width\": \"-0\"") << 15.f
                                         << "The window: the \"width\" value -0 is not above 0 twips.";
        QTest::newRow("negative window height") << edited("\"height\": 4620", "\"height\": -4620") << 15.f
                                                << "The window: the \"height\" value -4620 is not above 0 twips.";
        QTest::newRow("window width 0 once a float") << edited("\"width\": 6885", "\"width\": 1e-50") << 15.f
                                                     << "The window: the \"width\" value 1e-50 is not above 0 twips.";
        QTest::newRow("window wider than 32767 pixels")
            << edited("\"width\": 6885", "\"width\": 491505.5") << 15.f
            << "The window: the \"width\" value 491505.5 twips is more than a window can show, 32767 pixels (491505 "
               "twips).";
        QTest::newRow("32767 pixels at 12 twips per pixel") << edited("\"height\": 4620", "\"height\": 393204") << 12.f
                                                            << QString();
        QTest::newRow("higher than 32767 pixels at 12 twips per pixel")
            << edited("\"height\": 4620", "\"height\": 393205") << 12.f
            << "The window: the \"height\" value 393205 twips is more than a window can show, 32767 pixels (393204 "
               "twips).";
        // 7.5 twips is half a pixel, which rounds to none (half to even).
        QTest::newRow("window width of half a pixel") << edited("\"width\": 6885", "\"width\": 7.5") << 15.f
                                                      << "The window: the \"width\" value 7.5 twips shows as no "
                                                         "pixels on this screen, and a window needs at least one.";
        QTest::newRow("window height just over half a pixel") << edited("\"height\": 4620", "\"height\": 7.6")
                                                               << 15.f << QString();
        QTest::newRow("window too far left") << edited("\"left\": 2745", "\"left\": -16777217") << 15.f
                                             << "The window: the \"left\" value -16777217 is outside -16777216 to "
                                                "16777216 twips.";
        QTest::newRow("window top as text") << edited("\"top\": 3135", "\"top\": \"3135\"") << 15.f
                                            << "The window: the \"top\" field must be a number.";

        // The counters.
        QTest::newRow("no counters") << edited("\"counters\"", "\"count\"") << 15.f
                                     << "The file: the \"counters\" field is missing.";
        QTest::newRow("a counter missing") << edited("\"EditBox\": 0,", "") << 15.f
                                           << "The counters: the \"EditBox\" field is missing.";
        QTest::newRow("negative counter") << edited("\"CheckBox\": 0", "\"CheckBox\": -1") << 15.f
                                          << "The counters: the CheckBox counter -1 is outside 0 to 32767.";
        QTest::newRow("counter above 32767") << edited("\"CheckBox\": 0", "\"CheckBox\": 32768") << 15.f
                                             << "The counters: the CheckBox counter 32768 is outside 0 to 32767.";
        QTest::newRow("counter 1.5") << edited("\"Label\": 1", "\"Label\": 1.5") << 15.f
                                     << "The counters: the \"Label\" field must be a whole number.";
        QTest::newRow("counter above every element") << edited("\"TextBox\": 1", "\"TextBox\": 2") << 15.f
                                                     << "The file has no TextBox 2, but its TextBox counter is 2: every "
                                                        "TextBox from 1 to 2 must be there, deleted ones too.";

        // The elements.
        QTest::newRow("no elements") << edited("\"elements\"", "\"controls\"") << 15.f
                                     << "The file: the \"elements\" field is missing.";
        QTest::newRow("elements not a list") << edited("\"elements\": [", "\"elements\": {}, \"old\": [") << 15.f
                                             << "The file: the \"elements\" field must be a list.";
        QTest::newRow("element not an object")
            << edited("{\"kind\": \"Button\", \"index\": 1, \"left\": 2715, \"top\": 1912, \"width\": 1335, "
                      "\"height\": 375, \"words\": \"Button 1\", \"toolTip\": \"\", \"visible\": false}",
                      "7")
            << 15.f << "Element 2 is not a JSON object.";
        QTest::newRow("no kind") << edited("{\"kind\": \"Button\", ", "{") << 15.f
                                 << "Element 2: the \"kind\" field is missing.";
        QTest::newRow("unknown kind") << edited("\"kind\": \"Button\"", "\"kind\": \"Frame\"") << 15.f
                                      << "Element 2: the kind \"Frame\" is not known. " + kinds;
        QTest::newRow("kind in another case") << edited("\"kind\": \"Button\"", "\"kind\": \"button\"") << 15.f
                                              << "Element 2: the kind \"button\" is not known. " + kinds;
        QTest::newRow("kind not text") << edited("\"kind\": \"Button\"", "\"kind\": 6") << 15.f
                                       << "Element 2: the \"kind\" field must be text.";
        QTest::newRow("no index") << edited("\"kind\": \"Button\", \"index\": 1,", "\"kind\": \"Button\",") << 15.f
                                  << "Element 2 (Button): the \"index\" field is missing.";
        QTest::newRow("index 0") << edited("\"kind\": \"Button\", \"index\": 1", "\"kind\": \"Button\", \"index\": 0")
                                 << 15.f << "Element 2 (Button): the index 0 is outside 1 to 32767.";
        QTest::newRow("index 32768")
            << edited("\"kind\": \"Button\", \"index\": 1", "\"kind\": \"Button\", \"index\": 32768") << 15.f
            << "Element 2 (Button): the index 32768 is outside 1 to 32767.";
        QTest::newRow("index 1e300")
            << edited("\"kind\": \"Button\", \"index\": 1", "\"kind\": \"Button\", \"index\": 1e300") << 15.f
            << "Element 2 (Button): the index 1e+300 is outside 1 to 32767.";
        QTest::newRow("index 1.5")
            << edited("\"kind\": \"Button\", \"index\": 1", "\"kind\": \"Button\", \"index\": 1.5") << 15.f
            << "Element 2 (Button): the \"index\" field must be a whole number.";
        QTest::newRow("index above the counter")
            << edited("\"kind\": \"Button\", \"index\": 1", "\"kind\": \"Button\", \"index\": 2") << 15.f
            << "Element 2 (Button 2): the index is above the Button counter, 1.";
        QTest::newRow("repeated element") << edited("\"kind\": \"TextBox\"", "\"kind\": \"Label\"") << 15.f
                                          << "Element 3 (Label 1) repeats element 1.";
        QTest::newRow("no left") << edited("\"left\": 2715, ", "") << 15.f
                                 << "Element 2 (Button 1): the \"left\" field is missing.";
        QTest::newRow("left as text") << edited("\"left\": 2715", "\"left\": \"2715\"") << 15.f
                                      << "Element 2 (Button 1): the \"left\" field must be a number.";
        QTest::newRow("negative zero written another way") << edited("\"top\": \"-0\"", "\"top\": \"-0.0\"") << 15.f
                                                           << "Element 3 (TextBox 1): the \"top\" field must be a number.";
        QTest::newRow("left beyond 2^24") << edited("\"left\": 2715", "\"left\": 16777217") << 15.f
                                          << "Element 2 (Button 1): the \"left\" value 16777217 is outside -16777216 "
                                             "to 16777216 twips.";
        QTest::newRow("top below -2^24") << edited("\"top\": 1912", "\"top\": -16777216.5") << 15.f
                                         << "Element 2 (Button 1): the \"top\" value -16777216.5 is outside -16777216 "
                                            "to 16777216 twips.";
        QTest::newRow("left beyond any float, not finite once narrowed")
            << edited("\"left\": 2715", "\"left\": 1e39") << 15.f
            << "Element 2 (Button 1): the \"left\" value 1e+39 is outside -16777216 to 16777216 twips.";
        QTest::newRow("negative width") << edited("\"width\": 1335", "\"width\": -1") << 15.f
                                        << "Element 2 (Button 1): the \"width\" value -1 is outside 0 to 16777216 "
                                           "twips.";
        QTest::newRow("negative height") << edited("\"height\": 375", "\"height\": -0.5") << 15.f
                                         << "Element 2 (Button 1): the \"height\" value -0.5 is outside 0 to 16777216 "
                                            "twips.";
        QTest::newRow("width beyond 2^24") << edited("\"width\": 1335", "\"width\": 16777216.5") << 15.f
                                           << "Element 2 (Button 1): the \"width\" value 16777216.5 is outside 0 to "
                                              "16777216 twips.";
        QTest::newRow("no words") << edited("\"words\": \"Button 1\", ", "") << 15.f
                                  << "Element 2 (Button 1): the \"words\" field is missing.";
        QTest::newRow("words not text") << edited("\"words\": \"Button 1\"", "\"words\": 1") << 15.f
                                        << "Element 2 (Button 1): the \"words\" field must be text.";
        QTest::newRow("tooltip null") << edited("\"toolTip\": \"\", \"visible\": false", "\"toolTip\": null, \"visible\": false")
                                      << 15.f << "Element 2 (Button 1): the \"toolTip\" field must be text.";
        QTest::newRow("visible as text") << edited("\"visible\": false", "\"visible\": \"false\"") << 15.f
                                         << "Element 2 (Button 1): the \"visible\" field must be true or false.";
        QTest::newRow("visible as a number") << edited("\"visible\": false", "\"visible\": 0") << 15.f
                                             << "Element 2 (Button 1): the \"visible\" field must be true or false.";
    }
    void refusesBadFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(float, twipsPerPixel);
        QFETCH(QString, fault);
        const FileLoad<DesignDocument> load = readDesignFile(bytes, QStringLiteral("bad.vwd"), TwipScale{twipsPerPixel, twipsPerPixel});
        if (fault.isEmpty()) {
            QVERIFY2(load.succeeded(), qPrintable(load.errorMessage()));
            return;
        }
        QVERIFY(!load.succeeded());
        QCOMPARE(load.errorMessage(), messageFor(QStringLiteral("bad.vwd"), fault));
    }

    // Height against the vertical scale: one twip more than 32767 pixels of
    // 12 twips, which 15 twips to the pixel down would allow.
    void windowHeightUsesTheVerticalScale()
    {
        const QByteArray bytes = edited("\"height\": 4620", "\"height\": 393205");
        QVERIFY(readDesignFile(bytes, QStringLiteral("tall.vwd"), TwipScale{12, 15}).succeeded());
        QVERIFY(!readDesignFile(bytes, QStringLiteral("tall.vwd"), TwipScale{15, 12}).succeeded());
    }

    // A FIFO would keep the reading waiting for ever, a device such as
    // /dev/zero would never end: both readers refuse them unopened.
    void refusesWhatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("design file") << "pipe.vwd";
        QTest::newRow("dialog file") << "pipe.dlg";
    }
    void refusesWhatIsNotARegularFile()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(name);
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        const FileLoad<DesignDocument> load = loadDocument(path, FormSettings{}, QLocale::c(), TwipScale{});
        QVERIFY(!load.succeeded());
        QVERIFY2(load.errorMessage().contains(QStringLiteral("The file cannot be opened: it is not a regular file.")),
                 qPrintable(load.errorMessage()));
    }

    void refusesFilesItCannotOpen_data()
    {
        QTest::addColumn<QString>("path");
        const QString missing = fixture("no-such-file.vwd");
        QTest::newRow("missing file") << missing;
        QTest::newRow("folder") << vantrel::test::testDataPath("/fixtures");
    }
    void refusesFilesItCannotOpen()
    {
        QFETCH(QString, path);
        const FileLoad<DesignDocument> load = loadDesignFile(path);
        QVERIFY(!load.succeeded());
        // The reason comes from the system, in its own words.
        QCOMPARE(load.errorMessage(), messageFor(QDir::toNativeSeparators(path),
                                                 "The file cannot be opened: " + openFailure(path) + "."));
    }
};

QTEST_GUILESS_MAIN(DesignFileRefusalTest)
#include "DesignFileRefusalTest.moc"
