/*
 * Checks how the export writes Interface.xml: the path it builds, the UTF-16 bytes saveUnicode
 * writes, the report exportInterfaceXml returns on success and on each failure, and what is left
 * in the folder afterwards. Expected file contents come from buildInterfaceXml on the same
 * snapshot, encoded by the helper here, so these tests check the writing rather than the document
 * text. Each failure row prepares the folder, runs the export once, then checks the message, any
 * earlier file and the absence of leftover entries.
 */
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"
#include "xmlfile/InterfaceXmlExport.h"
#include "xmlfile/UnicodeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cmath>
#include <limits>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

using namespace vantrel;
using vantrel::test::readAll;

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as failure just as a failed open does, so callers can wrap setup in
    // QVERIFY.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray utf16LeWithBom(const QString &text)
{
    // Byte order mark FF FE, then each UTF-16 code unit low byte first; a surrogate pair passes
    // through as its two units, unchecked.
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

// The design shared by these tests, one control in slot 0 and one in slot 4; the "nan" failure row
// relies on slot 0 being written as Lbl1.
ExportSnapshot smallDesign()
{
    ExportSnapshot s;
    s.caption = QStringLiteral("My Window");
    s.windowId = QStringLiteral("MainWindow");
    s.windowWidth = 6765;
    s.windowHeight = 4200;
    s.controls[0] = {{1, 360, 240, 480, QStringLiteral("Label 1"), true}};
    s.controls[4] = {{1, 1200, 2400, 1335, QStringLiteral("Button 1"), true}};
    return s;
}

} // namespace

class InterfaceXmlFileTest : public QObject {
    Q_OBJECT
private slots:
    void path_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        QTest::newRow("program folder") << "/opt/vantrel" << "/opt/vantrel/Interface.xml";
        // The path is the folder plus "/Interface.xml" with no normalising, so the root folder
        // gives a doubled slash.
        QTest::newRow("root keeps the doubled separator") << "/" << "//Interface.xml";
    }
    void path()
    {
        QFETCH(QString, folder);
        QFETCH(QString, path);
        QCOMPARE(interfaceXmlPath(folder), path);
    }

    void saveUnicodeBytes()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("out.xml"));
        QString text = QStringLiteral("A\u00e9\u20ac\r\n\U0001F600");
        text += QChar(0xFEFF); // code units go out as they are, whatever they mean
        const FileWriteResult result = saveUnicode(text, file);
        QVERIFY2(result.ok, qPrintable(result.error));
        // After FF FE, each unit goes low byte first: U+00E9 gives E9 00, U+20AC gives AC 20,
        // U+1F600 the pair D83D DE00 as 3D D8 00 DE, and U+FEFF gives FF FE; 2 + 8 units x 2 = 18
        // bytes.
        QCOMPARE(readAll(file), QByteArray("\xFF\xFE"
                                           "A\x00\xE9\x00\xAC\x20\r\x00\n\x00\x3D\xD8\x00\xDE\xFF\xFE",
                                           18));
        // Empty text still writes the byte order mark, and the earlier, longer content is gone.
        QCOMPARE(saveUnicode(QString(), file).ok, true);
        QCOMPARE(readAll(file), QByteArray("\xFF\xFE", 2));
    }

    void successReport()
    {
        QTemporaryDir dir;
        const ExportReport report = exportInterfaceXml(smallDesign(), dir.path(), u".");
        const QString path = dir.path() + QStringLiteral("/Interface.xml");
        QVERIFY(report.written);
        QCOMPARE(report.path, path);
        QCOMPARE(report.title, QStringLiteral("Vantrel Window Designer - Create XML"));
        QCOMPARE(report.message, QStringLiteral("XML file succesfully created!\r\nLocation: ") + path);

        const InterfaceXmlText doc = buildInterfaceXml(smallDesign(), u".");
        const QByteArray bytes = readAll(path);
        QCOMPARE(bytes, utf16LeWithBom(doc.text));
        // Byte order mark, then "<In" at two bytes a character: 2 + 3 x 2 = 8 bytes.
        QVERIFY(bytes.startsWith(QByteArray("\xFF\xFE<\0I\0n\0", 8)));
        // The last 16 characters, ">" CR LF "</Interfaces>", take 32 bytes, so the file ends right
        // after the closing tag.
        QVERIFY(bytes.endsWith(QByteArray(">\0\r\0\n\0<\0/\0I\0n\0t\0e\0r\0f\0a\0c\0e\0s\0>\0", 32)));
    }

    void replacesLongerFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Interface.xml"));
        // Any tail of these 100000 bytes left beyond the new document would fail the comparison
        // below.
        QVERIFY(writeBytes(path, QByteArray(100000, 'x')));
        const ExportReport report = exportInterfaceXml(smallDesign(), dir.path(), u".");
        QVERIFY(report.written);
        QCOMPARE(readAll(path), utf16LeWithBom(buildInterfaceXml(smallDesign(), u".").text));
    }

    void twoExportsAreIdentical()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Interface.xml"));
        QVERIFY(exportInterfaceXml(smallDesign(), dir.path(), u".").written);
        const QByteArray first = readAll(path);
        QVERIFY(exportInterfaceXml(smallDesign(), dir.path(), u".").written);
        QCOMPARE(readAll(path), first);
        // Hidden entries are listed too, so a temporary or backup file kept by either export would
        // show up here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Interface.xml")});
    }

    // Each failure reports "Error occurred", then the path once and the
    // reason ("%1" stands for the folder), and leaves whatever stood at the
    // path before exactly as it was.
    void failure_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder does not exist") << "missing folder" << qt_error_string(ENOENT);
        QTest::newRow("folder is a regular file") << "folder is a file" << qt_error_string(ENOTDIR);
        QTest::newRow("Interface.xml is a folder") << "target is a folder" << "is not a regular file";
        QTest::newRow("Interface.xml links to a device")
            << "link to a device" << "links to %1/full, which is not a regular file";
        // A short write sets no error text; the system's reason stands there,
        // not "Unknown error".
        QTest::newRow("disk full while writing") << "full" << qt_error_string(EFBIG);
        QTest::newRow("position is not a number")
            << "nan" << "The position of Lbl1 is not a number between -16777216 and 16777216 twips.";
    }
    void failure()
    {
        QFETCH(QString, situation);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString folder = dir.path();
        // Two bytes of byte order mark plus 20 copies of the 6-byte "old" make 122 bytes that
        // failed exports must leave as they were.
        const QByteArray oldBytes = QByteArray("\xFF\xFE", 2) + QByteArray("o\0l\0d\0", 6).repeated(20);
        ExportSnapshot snapshot = smallDesign();

        if (situation == u"missing folder") {
            folder = dir.filePath(QStringLiteral("gone"));
        } else if (situation == u"folder is a file") {
            folder = dir.filePath(QStringLiteral("plain"));
            QVERIFY(writeBytes(folder, "not a folder"));
        } else if (situation == u"target is a folder") {
            QVERIFY(QDir(folder).mkdir(QStringLiteral("Interface.xml")));
        } else if (situation == u"link to a device") {
#ifdef Q_OS_UNIX
            // The device of /dev/full, which the export once replaced with a plain file.
            if (mknod(QFile::encodeName(dir.filePath(QStringLiteral("full"))).constData(), S_IFCHR | 0666,
                      makedev(1, 7)) != 0)
                QSKIP("making a device node needs root");
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("full")), dir.filePath(QStringLiteral("Interface.xml"))));
#else
            QSKIP("needs device nodes");
#endif
        } else {
            // Only the "full" and "nan" rows reach this branch, so they alone have an old file to
            // keep.
            QVERIFY(writeBytes(dir.filePath(QStringLiteral("Interface.xml")), oldBytes));
            if (situation == u"nan")
                snapshot.controls[0][0].left = std::nanf("");
        }
        const QString path = folder + QStringLiteral("/Interface.xml");

        ExportReport report;
        if (situation == u"full") {
#ifdef Q_OS_UNIX
            // Caps file size at 122 + 100 = 222 bytes: the old file fits, while the export's write
            // runs into the limit and fails with EFBIG, as the row expects.
            vantrel::test::FileSizeLimit limit(quint64(oldBytes.size()) + 100);
            // Without the limit in force the row would not test a full disk, so it fails instead.
            QVERIFY(limit.active());
            report = exportInterfaceXml(snapshot, folder, u".");
#else
            QSKIP("needs a file size limit");
#endif
        } else {
            report = exportInterfaceXml(snapshot, folder, u".");
        }

        QVERIFY(!report.written);
        QCOMPARE(report.path, path);
        QCOMPARE(report.title, QStringLiteral("Vantrel Window Designer - Error"));
        QCOMPARE(report.message,
                 QStringLiteral("Error occurred\r\n") + path + QStringLiteral(": ") + reason.arg(dir.path()));

        // Only these rows wrote the old bytes, and they must be unchanged byte for byte.
        if (situation == u"full" || situation == u"nan")
            QCOMPARE(readAll(path), oldBytes);
        if (situation == u"target is a folder")
            QVERIFY(QFileInfo(path).isDir());
        if (situation == u"link to a device") {
            QVERIFY(QFileInfo(path).isSymLink());
            // The link is still a link and its target still a device, not replaced by a regular
            // file.
            QVERIFY(!QFileInfo(dir.filePath(QStringLiteral("full"))).isFile());
        }
        // No half-written temporary file stays behind either.
        QStringList left =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // Names present before the export are set aside; anything else remaining came from it.
        for (const char *before : {"Interface.xml", "plain", "full"})
            left.removeAll(QLatin1String(before));
        QCOMPARE(left, QStringList());
    }
};

QTEST_GUILESS_MAIN(InterfaceXmlFileTest)
#include "InterfaceXmlFileTest.moc"
