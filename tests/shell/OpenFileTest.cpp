/*
 * Tests how the palette's title and the File > Recent Files menu follow the file the design was
 * last opened from or saved to, by driving menu actions against scripted prompts. Each test gets
 * fresh windows through start(), which drops the old windows and resets the fake prompts, so
 * queued answers and file names never carry over. Save As and Open are driven by queuing a file
 * name in prompts and then triggering the menu item. The recent menu is read after emitting
 * aboutToShow, because its items are built as it opens. QSettings lives in a temporary folder
 * chosen once and is cleared before each test.
 */
#include "export/ExportStepWindow.h"
#include "export/ExportWizard.h"
#include "shell/DesignFiles.h"
#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "shell/RecentFiles.h"
#include "support/FakePrompts.h"
#include "surface/DesignSurface.h"
#include "support/TestData.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QWindow>
#include <QtTest>

using namespace vantrel;
using vantrel::test::FakePrompts;
using Answer = Prompts::Answer;

// Lets QTest data columns and QFETCH carry the prompt answer enum, as choosingOpens needs.
Q_DECLARE_METATYPE(vantrel::Prompts::Answer)

namespace {

// The bare title; a title with a file is built as file name, an optional "*", a spaced em dash,
// then this text.
const QString programTitle = QStringLiteral("Vantrel Window Designer");
// The prompt must show this word for word when a recent file is chosen while the design has
// unsaved changes.
const QString unsavedOnOpen =
    QStringLiteral("The design has changes that are not saved. Save them before you open another file?");

// Reaches the dialog fixtures by going up one folder from the test data path.
QString dialogFixture(const QString &name) { return vantrel::test::testDataPath("/../dlgfile/fixtures/") + name; }

} // namespace

// Which file is open: the palette's title, and File > Recent Files. Settings
// live in a folder of the test's own.
class OpenFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir settings;
    // Stands in for every message box and file dialog: tests queue fileNames and answers here and
    // read back messages.
    FakePrompts prompts;
    // Owns the palette and surface; assigning {} tears both down.
    DesignerWindows windows;
    // Made new in init, so files saved by one test never show up in another test's recent list.
    std::unique_ptr<QTemporaryDir> dir;

    PaletteWindow &palette() { return *windows.palette; }
    DesignSurface &surface() { return *windows.surface; }
    Document &document() { return surface().document(); }
    void trigger(const char *name) { palette().action(QString::fromLatin1(name))->trigger(); }
    QString path(const QString &name) const { return dir->filePath(name); }
    // Reads the title from the native window handle, and the tests check it alongside
    // windowTitle(), so both the property and what the platform shows are covered.
    QString shownTitle() { return palette().windowHandle()->title(); }

    void start(const QStringList &arguments = {})
    {
        // Dropping the old windows first lets a second start within one test act as a new run of
        // the program, reading the recent list back from settings.
        windows = {};
        prompts = FakePrompts();
        windows = DesignerWindows::start(prompts, arguments);
        // The window handle must exist before shownTitle() can read its title.
        QVERIFY(QTest::qWaitForWindowExposed(&palette()));
    }

    void saveAs(const QString &file)
    {
        // The queued name is what the fake Save As dialog returns.
        prompts.fileNames = {file};
        trigger("mnuSaveAs");
        // Save As may append ".vwd", so "b & c" is looked for as "b & c.vwd", while a name already
        // ending in ".vwd" is checked as given.
        QVERIFY(QFile::exists(file.endsWith(QStringLiteral(".vwd")) ? file : file + QStringLiteral(".vwd")));
    }

    void open(const QString &file)
    {
        prompts.fileNames = {file};
        trigger("mnuOpen");
    }

    QMenu *recentMenu() { return palette().findChild<QMenu *>(QStringLiteral("mnuRecentFiles")); }

    // The items of the menu as it opens.
    QStringList recentItems()
    {
        // The items are filled in on aboutToShow, so the signal is emitted by hand before they are
        // read; a separator reads as "-".
        emit recentMenu()->aboutToShow();
        QStringList items;
        for (QAction *a : recentMenu()->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return items;
    }

    void chooseRecent(int number)
    {
        emit recentMenu()->aboutToShow();
        // Recent items are found by the object name mnuRecentFile plus their 1-based number, so 1
        // is the newest. Pending events are then run so the open has finished before the caller
        // checks.
        palette().findChild<QAction *>(QStringLiteral("mnuRecentFile%1").arg(number))->trigger();
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(settings.isValid());
        // Before the first settings are read: the place is taken once.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    }
    void init()
    {
        // Clears every stored value, the recent list included, so each test starts with an empty
        // menu.
        QSettings().clear();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // Runs after dir is made, so each test starts with windows that have no file.
        start();
    }
    void cleanup() { windows = {}; }

    // Without a design file the title is the program's name, exactly.
    void titleWithoutAFile_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("fresh start") << QStringList();
        // A dialog file opened at start is not a design file, so the title must still be the bare
        // program name.
        QTest::newRow("a dialog file at start") << QStringList{dialogFixture("example.dlg")};
    }
    void titleWithoutAFile()
    {
        QFETCH(QStringList, arguments);
        start(arguments);
        // Both the property and the handle's title must be exactly the program name, with no mark.
        QCOMPARE(palette().windowTitle(), programTitle);
        QCOMPARE(shownTitle(), programTitle);
        QVERIFY(palette().windowFilePath().isEmpty());
        trigger("mnuLabel");
        QCOMPARE(shownTitle(), programTitle); // unsaved, but no file to name
    }

    // Once saved, the title names the file, marks unsaved changes, then
    // names the program.
    void titleNamesTheSavedFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "My Design.vwd" << "My Design.vwd";
        // A name containing "[*]" must show literally in the title and must not be treated as the
        // place for the modified mark.
        QTest::newRow("the mark's placeholder in the name") << "odd[*]name.vwd" << "odd[*]name.vwd";
    }
    void titleNamesTheSavedFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        trigger("mnuLabel");
        saveAs(path(name));
        // windowFilePath holds the absolute path, while the title shows only the file name.
        QCOMPARE(palette().windowFilePath(), QFileInfo(path(name)).absoluteFilePath());
        QCOMPARE(shownTitle(), shown + QStringLiteral(" \u2014 ") + programTitle);
        QVERIFY(!palette().isWindowModified());
        trigger("mnuLabel");
        QVERIFY(palette().isWindowModified());
        // A change after saving puts "*" right after the file name, before the dash.
        QCOMPARE(shownTitle(), shown + QStringLiteral("* \u2014 ") + programTitle);
        trigger("mnuUndo");
        // Undoing back to the saved state removes the mark again.
        QCOMPARE(shownTitle(), shown + QStringLiteral(" \u2014 ") + programTitle);
    }

    // The title follows the document's file: opened at start, opened later,
    // an open undone, a dialog file opened (which is never written).
    void titleFollowsTheFile()
    {
        trigger("mnuLabel");
        saveAs(path("first.vwd"));
        // Passing the saved path as an argument is a new run that opens the file at start.
        start({path("first.vwd")});
        QCOMPARE(shownTitle(), QStringLiteral("first.vwd \u2014 ") + programTitle);
        trigger("mnuButton");
        saveAs(path("second.vwd"));
        open(path("first.vwd"));
        QCOMPARE(shownTitle(), QStringLiteral("first.vwd \u2014 ") + programTitle);
        // Undo reverses the open itself, going back to second.vwd's design; that state no longer
        // counts as saved, so the mark appears.
        trigger("mnuUndo");
        QCOMPARE(shownTitle(), QStringLiteral("second.vwd* \u2014 ") + programTitle);
        // Because the undone state counts as unsaved, opening the dialog file asks first; Discard
        // lets the open go ahead.
        prompts.answers = {Answer::Discard};
        open(dialogFixture("example.dlg"));
        // After a dialog file is opened, the title drops any file name.
        QCOMPARE(shownTitle(), programTitle);
        QCOMPARE(palette().windowTitle(), programTitle);
    }

    // Boxes and the wizard's steps keep their titles with a file open.
    void otherTitlesStayTheSame()
    {
        trigger("mnuLabel");
        saveAs(path("kept.vwd"));
        trigger("mnuLabel");
        trigger("mnuAbout");
        // Message boxes keep their "program - purpose" titles and do not take the file name.
        QCOMPARE(prompts.messages.last().title, QStringLiteral("Vantrel Window Designer - About"));
        palette().createXmlButton()->click();
        QCOMPARE(palette().exportWizard()->captionStep()->windowTitle(),
                 QStringLiteral("Vantrel Window Designer - Create XML"));
        palette().exportWizard()->closeSteps();
        // Cancel on the exit question keeps the palette open, so close() returns false.
        prompts.answers = {Answer::Cancel};
        QVERIFY(!palette().close());
        QCOMPARE(prompts.messages.last().title, QStringLiteral("Vantrel Window Designer - Exit"));
    }

    // Files opened or saved, design and dialog files alike, newest first,
    // each once, at most eight, and kept for the next run.
    void recentFilesList()
    {
        // With an empty list, only the separator and Clear remain, and Clear is disabled.
        QCOMPARE(recentItems(), (QStringList{"-", "&Clear"}));
        QVERIFY(!palette().action("mnuClearRecent")->isEnabled());
        trigger("mnuLabel");
        saveAs(path("a.vwd"));
        open(dialogFixture("example.dlg"));
        saveAs(path("b & c"));    // Save As adds .vwd
        open(path("a.vwd"));
        const QString a = QDir::toNativeSeparators(path("a.vwd"));
        // The menu doubles "&" so it shows as a literal ampersand and not as an access key.
        const QString b = QDir::toNativeSeparators(path("b && c.vwd"));
        const QString dlg = QDir::toNativeSeparators(QFileInfo(dialogFixture("example.dlg")).absoluteFilePath());
        // Newest first: a was opened last, b was saved before it and the dialog file opened before
        // that. The earlier save of a does not make a second entry.
        const QStringList expected{"&1 " + a, "&2 " + b, "&3 " + dlg, "-", "&Clear"};
        QCOMPARE(recentItems(), expected);
        QVERIFY(palette().action("mnuClearRecent")->isEnabled());
        // A restart reads the same list back from settings.
        start();
        QCOMPARE(recentItems(), expected);

        // Ten saves overflow the list. With mostFiles at eight, n9 is first and n2 eighth, and n0,
        // n1 and the older entries fall off. The menu then has mostFiles items plus the separator
        // and Clear.
        for (int i = 0; i < 10; ++i)
            saveAs(path(QStringLiteral("n%1.vwd").arg(i)));
        const QStringList items = recentItems();
        QCOMPARE(items.size(), RecentFiles::mostFiles + 2);
        QCOMPARE(items.first(), "&1 " + QDir::toNativeSeparators(path("n9.vwd")));
        QCOMPARE(items[RecentFiles::mostFiles - 1], "&8 " + QDir::toNativeSeparators(path("n2.vwd")));

        // Clear also empties the stored list, so a restart still shows nothing.
        trigger("mnuClearRecent");
        QCOMPARE(recentItems(), (QStringList{"-", "&Clear"}));
        start();
        QCOMPARE(recentItems(), (QStringList{"-", "&Clear"}));
    }

    // Choosing a file opens it, after the question about unsaved changes.
    void choosingOpens_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("Discard") << Answer::Discard << true;
        QTest::newRow("Cancel") << Answer::Cancel << false;
    }
    void choosingOpens()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, opened);
        trigger("mnuButton");
        saveAs(path("button.vwd"));
        // The restart leaves a new design with no file, while button.vwd stays first on the recent
        // list.
        start();
        trigger("mnuLabel");
        prompts.answers = {answer};
        // Only the unsaved-changes question is asked. Discard loads button.vwd, giving one button
        // and no label; Cancel keeps the unsaved label and leaves the document without a path.
        chooseRecent(1);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].text, unsavedOnOpen);
        QCOMPARE(document().design().counter(ControlKind::Button), qint16(opened ? 1 : 0));
        QCOMPARE(document().design().counter(ControlKind::Label), qint16(opened ? 0 : 1));
        QCOMPARE(document().filePath(), opened ? QFileInfo(path("button.vwd")).absoluteFilePath() : QString());
    }

    // A file that has gone is taken off the list, with a message, and the
    // design stays as it is.
    void goneFileIsTakenOff()
    {
        trigger("mnuLabel");
        saveAs(path("kept.vwd"));
        // Saving again as gone.vwd makes it the newest item, ahead of kept.vwd.
        saveAs(path("gone.vwd"));
        QVERIFY(QFile::remove(path("gone.vwd")));
        trigger("mnuLabel");
        // The state is snapshotted after a fresh unsaved change. Exactly one message follows, the
        // missing-file notice, so no unsaved-changes question comes before it.
        const DesignState before = document().design().state();
        chooseRecent(1);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].text,
                 QDir::toNativeSeparators(path("gone.vwd")) +
                     QStringLiteral(" is no longer there. It is taken off the list of recent files."));
        QCOMPARE(prompts.messages[0].title, QStringLiteral("Vantrel Window Designer - Open"));
        QCOMPARE(prompts.messages[0].icon, Prompts::Icon::Exclamation);
        QCOMPARE(document().design().state(), before);
        QCOMPARE(recentItems(),
                 (QStringList{"&1 " + QDir::toNativeSeparators(path("kept.vwd")), "-", "&Clear"}));
    }

    // Settings edited by hand: what cannot be a path, and repeats, are left out.
    void oddSettings()
    {
        // The empty string is dropped and the repeated "/x.vwd" is shown once, with the remaining
        // order kept.
        QSettings().setValue(QStringLiteral("recentFiles"), QStringList{"", "/x.vwd", "/x.vwd", "/y.dlg"});
        QCOMPARE(recentItems(), (QStringList{"&1 " + QDir::toNativeSeparators("/x.vwd"),
                                             "&2 " + QDir::toNativeSeparators("/y.dlg"), "-", "&Clear"}));
        // A stored value that is not a list of strings gives an empty menu.
        QSettings().setValue(QStringLiteral("recentFiles"), QVariantMap{{"a", 1}});
        QCOMPARE(recentItems(), (QStringList{"-", "&Clear"}));
    }
};

QTEST_MAIN(OpenFileTest)
#include "OpenFileTest.moc"
