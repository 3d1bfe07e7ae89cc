// The export without windows writes the bytes that Create XML writes in the
// windows for the same file, caption and window ID, and refuses the files
// that the windows refuse with the words of their warning box. Both ways run
// here, the windows on the offscreen 96-DPI screen without frame margins.
#include "support/FakePrompts.h"
#include "support/TestFiles.h"

#include "export/ExportWizard.h"
#include "designfile/HeadlessExport.h"
#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "surface/DesignSurface.h"
#include "support/TestData.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace vantrel;
using vantrel::test::FakePrompts;
using vantrel::test::readAll;

namespace {

const QString caption = QStringLiteral("Log in & <stay>");
const QString windowId = QStringLiteral("Login \"1\"");

QStringList fixturesIn(const QString &folder, const QString &pattern)
{
    QStringList paths;
    const QDir dir(vantrel::test::testDataPath("/") + folder);
    for (const QString &name : dir.entryList({pattern}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

// Create XML in the windows, with the file named on the command line.
struct WindowsExport {
    QList<FakePrompts::Message> loadWarnings;
    QString path; // Interface.xml
};

WindowsExport exportInWindows(const QString &file, const QString &folder)
{
    FakePrompts prompts;
    DesignerWindows windows = DesignerWindows::start(prompts, file.isEmpty() ? QStringList{} : QStringList{file});
    WindowsExport result;
    if (!QTest::qWaitForWindowExposed(windows.surface))
        return result;
    result.loadWarnings = prompts.messages;
    ExportWizard *wizard = windows.palette->exportWizard();
    wizard->setOutputFolder(folder);
    wizard->start();
    wizard->captionStep()->textInput()->setText(caption);
    wizard->captionStep()->okButton()->click();
    wizard->windowIdStep()->textInput()->setText(windowId);
    wizard->windowIdStep()->okButton()->click();
    result.path = interfaceXmlPath(folder);
    return result;
}

} // namespace

class HeadlessExportTest : public QObject {
    Q_OBJECT

private slots:
    void sameAsCreateXml_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("no file") << QString();
        for (const QString &path : fixturesIn(QStringLiteral("../dlgfile/fixtures"), QStringLiteral("*.dlg"))) {
            if (!QFileInfo(path).fileName().startsWith(QLatin1String("bad-")))
                QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
        }
        for (const QString &path : fixturesIn(QStringLiteral("../designfile/fixtures"), QStringLiteral("*.vwd")))
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
        // A form between two pixels (300.5 x 201.5: halves go to the even
        // pixel), and one larger than the screen, which nothing cuts down.
        for (const QString &path : fixturesIn(QStringLiteral("fixtures"), QStringLiteral("*")))
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
        // Refused by both, with the same words.
        for (const char *name : {"bad-no-block.dlg", "bad-form-too-wide.dlg", "no-such-file.dlg"})
            QTest::newRow(name) << vantrel::test::testDataPath("/../dlgfile/fixtures/") + QLatin1String(name);
    }
    void sameAsCreateXml()
    {
        QFETCH(QString, file);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("windows")));

        HeadlessExportRequest request{dir.filePath(QStringLiteral("headless.xml")), caption, windowId, {}};
        if (!file.isEmpty())
            request.file = file;
        const HeadlessExportResult headless = exportHeadless(request, QLocale::system());
        const WindowsExport windows = exportInWindows(file, dir.filePath(QStringLiteral("windows")));

        if (headless.status == ExitStatus::InputRefused) {
            QCOMPARE(windows.loadWarnings.size(), 1);
            QCOMPARE(headless.message, file + QStringLiteral(": ") + windows.loadWarnings.first().text);
            QVERIFY(!QFile::exists(request.outputPath));
            return;
        }
        QCOMPARE(windows.loadWarnings.size(), 0);
        QCOMPARE(headless.status, ExitStatus::Success);
        QVERIFY(headless.message.isEmpty());
        QVERIFY(QFile::exists(windows.path));
        // The text first, where a difference is easy to read.
        QCOMPARE(test::utf16DocumentText(request.outputPath), test::utf16DocumentText(windows.path));
        QCOMPARE(readAll(request.outputPath), readAll(windows.path));
    }
};

QTEST_MAIN(HeadlessExportTest)
#include "HeadlessExportTest.moc"
