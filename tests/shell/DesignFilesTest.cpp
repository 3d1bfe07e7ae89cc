#include "designfile/DocumentLoader.h"
#include "xmlfile/InterfaceXml.h"
#include "shell/DesignFiles.h"
#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "support/ActingAs.h"
#include "support/FakePrompts.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"
#include "surface/DesignSurface.h"
#include "support/TestData.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;
using vantrel::test::FakePrompts;
using Answer = Prompts::Answer;

Q_DECLARE_METATYPE(vantrel::Prompts::Answer)

namespace {

const QString unsavedOnExit =
    QStringLiteral("The design has changes that are not saved. Save them before you exit?");
const QString unsavedOnOpen =
    QStringLiteral("The design has changes that are not saved. Save them before you open another file?");

QString dialogFixture(const QString &name) { return vantrel::test::testDataPath("/../dlgfile/fixtures/") + name; }

} // namespace

// Saving, opening and the guard against losing changes, through the palette's
// menu items with every dialog and question answered by the test.
class DesignFilesTest : public QObject {
    Q_OBJECT

    FakePrompts prompts;
    DesignerWindows windows;
    std::unique_ptr<QTemporaryDir> dir;

    PaletteWindow &palette() { return *windows.palette; }
    DesignSurface &surface() { return *windows.surface; }
    Design &design() { return surface().document().design(); }
    DesignFiles &files() { return *palette().designFiles(); }
    void trigger(const char *name) { palette().action(QString::fromLatin1(name))->trigger(); }
    QString path(const QString &name) const { return dir->filePath(name); }

    // A resize as the window system reports the user's, then the window's
    // report of it handled.
    void userResize(const QSize &to)
    {
        surface().windowHandle()->resize(to);
        QTRY_COMPARE(surface().size(), to);
    }

    void start(const QStringList &arguments = {})
    {
        windows = {};
        prompts = FakePrompts();
        windows = DesignerWindows::start(prompts, arguments);
    }

    QString exported()
    {
        return buildInterfaceXml(gatherExportSnapshot(design(), surface().outerWidthTwips(),
                                                      surface().outerHeightTwips(), "Caption", "Id"),
                                 u".")
            .text;
    }

    // A design with a bit of everything: kinds, a deleted control, a moved
    // one and a caption that needs care.
    void makeDesign()
    {
        trigger("mnuLabel");
        trigger("mnuButton");
        trigger("mnuLabel");
        trigger("mnuCheckBox");
        surface().document().deleteControls({{ControlKind::Label, 1}});
        surface().document().setWords({ControlKind::Button, 1}, QStringLiteral("A & \"B\"\r\n\u263A"), QStringLiteral("x"));
        design().setGeometry({ControlKind::CheckBox, 1}, -90.5625f, 33.25f, 1234.75f, 315);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        start();
    }
    void cleanup() { windows = {}; }

    void freshStartHasNothingUnsaved()
    {
        QVERIFY(!files().hasUnsavedChanges());
        start({dialogFixture("example.dlg")});
        QVERIFY(!files().hasUnsavedChanges());
        QCOMPARE(design().counter(ControlKind::Label), qint16(1));
        trigger("mnuLabel");
        QVERIFY(files().hasUnsavedChanges());
    }

    // The window's size goes into the export and the file: the user's resize
    // is a change to save, the program's own fitting of the window is not.
    void resizingTheWindowIsAChange()
    {
        QVERIFY(QTest::qWaitForWindowExposed(&surface()));
        surface().resize(surface().size() + QSize(7, 5));
        QCoreApplication::processEvents();
        QVERIFY(!files().hasUnsavedChanges());
        surface().windowHandle()->resize(surface().size() + QSize(100, 40));
        QTRY_VERIFY(files().hasUnsavedChanges());
        prompts.answers = {Answer::Cancel};
        QVERIFY(!files().confirmExit());
        QCOMPARE(prompts.messages.last().text, unsavedOnExit);

        prompts.fileNames = {path("sized.vwd")};
        trigger("mnuSave");
        QVERIFY(!files().hasUnsavedChanges());
        const float width = surface().formSettings().Width;
        start({path("sized.vwd")});
        QCOMPARE(surface().formSettings().Width, width);
        QVERIFY(!files().hasUnsavedChanges());
    }

    // File > Open, or a start with a file, gives the window the file's size,
    // which is the program's own resize; a resize by the user at once after
    // it is a change all the same. The X server run shows it with the window
    // system's own reports.
    void resizingAfterAnOpenIsAChange_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("atStart");
        const QString design = vantrel::test::testDataPath("/../designfile/fixtures/example.vwd");
        QTest::newRow("File > Open of a design file") << design << false;
        QTest::newRow("File > Open of a dialog file") << dialogFixture("example.dlg") << false;
        QTest::newRow("a start with a design file") << design << true;
        QTest::newRow("a start with a dialog file") << dialogFixture("example.dlg") << true;
    }
    void resizingAfterAnOpenIsAChange()
    {
        QFETCH(QString, file);
        QFETCH(bool, atStart);
        if (atStart) {
            start({file});
            QVERIFY(QTest::qWaitForWindowExposed(&surface()));
        } else {
            QVERIFY(QTest::qWaitForWindowExposed(&surface()));
            prompts.fileNames = {file};
            trigger("mnuOpen");
        }
        QVERIFY(prompts.messages.isEmpty());
        QVERIFY(!files().hasUnsavedChanges());
        const QSize opened = surface().size();
        userResize(opened + QSize(40, 30));
        QVERIFY(files().hasUnsavedChanges());
        prompts.answers = {Answer::Cancel};
        QVERIFY(!files().confirmExit());
        QCOMPARE(prompts.messages.last().text, unsavedOnExit);
        // Undone, the window has the file's size again, and nothing is unsaved.
        trigger("mnuUndo");
        QTRY_COMPARE(surface().size(), opened);
        QVERIFY(!files().hasUnsavedChanges());
    }

    // The user's resize of the window is one undo step, "Resize Window", for
    // a whole drag of its frame; undo and redo give the window its sizes back.
    void aResizeIsOneUndoStep()
    {
        QVERIFY(QTest::qWaitForWindowExposed(&surface()));
        surface().setResizeGesturePause(60 * 1000); // only a press ends a drag here, however slow the run
        QUndoStack &stack = *surface().document().undoStack();
        const QSize before = surface().size();
        const float outerWidth = surface().formSettings().Width;
        for (const QSize step : {QSize(3, 1), QSize(10, 4), QSize(25, 12)})
            userResize(before + step);
        QCOMPARE(stack.count(), 1);
        QCOMPARE(palette().action("mnuUndo")->text(), QStringLiteral("&Undo Resize Window"));
        QCOMPARE(surface().formSettings().Width, outerWidth + 25 * 15);
        QVERIFY(files().hasUnsavedChanges());

        trigger("mnuUndo");
        QTRY_COMPARE(surface().size(), before);
        QCOMPARE(surface().formSettings().Width, outerWidth);
        QVERIFY(!files().hasUnsavedChanges());
        trigger("mnuRedo");
        QTRY_COMPARE(surface().size(), before + QSize(25, 12));
        QVERIFY(files().hasUnsavedChanges());
        QCOMPARE(stack.count(), 1); // the program's own resizes made no step

        // A press between two drags of the frame: two steps.
        QTest::mouseClick(surface().windowHandle(), Qt::LeftButton, {}, QPoint(2, 2));
        userResize(before + QSize(50, 50));
        QCOMPARE(stack.count(), 2);
        // A drag that ends where it began leaves no step.
        QTest::mouseClick(surface().windowHandle(), Qt::LeftButton, {}, QPoint(2, 2));
        userResize(before + QSize(60, 50));
        userResize(before + QSize(50, 50));
        QCOMPARE(stack.count(), 2);
        trigger("mnuUndo");
        QTRY_COMPARE(surface().size(), before + QSize(25, 12));
        trigger("mnuUndo");
        QTRY_COMPARE(surface().size(), before);
        QVERIFY(!files().hasUnsavedChanges());
    }

    // Save, quit, start with the file: the same export and the same numbers.
    void saveAndReopenKeepEverything()
    {
        makeDesign();
        const DesignState state = design().state();
        const QString bytes = exported();
        prompts.fileNames = {path("design.vwd")};
        trigger("mnuSave");
        QCOMPARE(prompts.fileDialogs.size(), 1);
        QVERIFY(prompts.fileDialogs[0].save);
        QCOMPARE(prompts.fileDialogs[0].defaultSuffix, QStringLiteral("vwd"));
        QVERIFY(!files().hasUnsavedChanges());
        QVERIFY(prompts.messages.isEmpty());

        start({path("design.vwd")});
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(design().state(), state);
        QCOMPARE(exported(), bytes);
        QVERIFY(!files().hasUnsavedChanges());
        QCOMPARE(files().currentPath(), path("design.vwd"));
        trigger("mnuLabel");
        QCOMPARE(design().control({ControlKind::Label, 3}).words, QStringLiteral("Label 3"));

        // The next Save goes to the same file without asking.
        trigger("mnuSave");
        QCOMPARE(prompts.fileDialogs.size(), 0);
        start({path("design.vwd")});
        QCOMPARE(design().counter(ControlKind::Label), qint16(3));
    }

    void designFileNamedInAnyCase()
    {
        trigger("mnuLabel");
        prompts.fileNames = {path("UPPER.VWD")};
        trigger("mnuSaveAs");
        start({path("UPPER.VWD")});
        QCOMPARE(design().counter(ControlKind::Label), qint16(1));
    }

    // A name without .vwd gets it, so that what is saved can be opened again;
    // a file of the longer name is replaced only when the user says so, and
    // the file of the name typed is never touched.
    void saveAsAddsTheDesignSuffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("longerExists");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("another suffix") << "my.design" << false << Answer::Yes << true;
        QTest::newRow("a dialog file's name") << "x.dlg" << false << Answer::Yes << true;
        QTest::newRow("longer name exists, replaced") << "x.dlg" << true << Answer::Yes << true;
        QTest::newRow("longer name exists, kept") << "x.dlg" << true << Answer::No << false;
    }
    void saveAsAddsTheDesignSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(bool, longerExists);
        QFETCH(Answer, answer);
        QFETCH(bool, saved);
        const QString longer = path(typed + QStringLiteral(".vwd"));
        const QByteArray old("old bytes");
        QStringList existing{path(typed)};
        if (longerExists)
            existing << longer;
        for (const QString &file : existing) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        }
        trigger("mnuLabel");
        prompts.nextAnswer = answer;
        prompts.fileNames = {path(typed)};
        trigger("mnuSaveAs");
        QCOMPARE(test::readAll(path(typed)), old);
        QCOMPARE(prompts.messages.size(), longerExists ? 1 : 0);
        if (longerExists)
            QCOMPARE(prompts.messages[0].buttons, Prompts::Buttons::YesNo);
        QCOMPARE(files().hasUnsavedChanges(), !saved);
        if (!saved) {
            QCOMPARE(test::readAll(longer), old);
            return;
        }
        QCOMPARE(files().currentPath(), longer);
        start({longer});
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(design().counter(ControlKind::Label), qint16(1));
    }

    // A save that fails leaves the old file whole and says why.
    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("full disk") << "full";
        QTest::newRow("a folder in the way") << "folder";
    }
    void failedSaveKeepsTheOldFile()
    {
        QFETCH(QString, how);
        trigger("mnuLabel");
        prompts.fileNames = {path("kept.vwd")};
        trigger("mnuSave");
        const QByteArray old = test::readAll(path("kept.vwd"));
        QVERIFY(!old.isEmpty());
        for (int i = 0; i < 300; ++i)
            trigger("mnuButton");
        QString target = path("kept.vwd");
        if (how == "folder") {
            QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder.vwd")));
            target = path("folder.vwd");
            prompts.fileNames = {target};
            trigger("mnuSaveAs");
        } else {
            test::FileSizeLimit limit(old.size() + 100);
            QVERIFY(limit.active());
            trigger("mnuSave");
        }
        QCOMPARE(test::readAll(path("kept.vwd")), old);
        QVERIFY(files().hasUnsavedChanges());
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.startsWith(QStringLiteral("The design could not be saved.\r\n") +
                                                     QDir::toNativeSeparators(target) + QStringLiteral(": ")));
        QCOMPARE(prompts.messages[0].title, QStringLiteral("Vantrel Window Designer - Save"));
        QCOMPARE(prompts.messages[0].icon, Prompts::Icon::Exclamation);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary file left
    }

    // A user's writable design file in the user's read-only folder: Save and
    // Save As name the folder and offer to write the file in place, saying
    // that it is not atomic; Yes saves, No leaves the file and the changes.
    void lockedFolderOffersInPlace_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Save, Yes") << "mnuSave" << Answer::Yes;
        QTest::newRow("Save, No") << "mnuSave" << Answer::No;
        QTest::newRow("Save As, Yes") << "mnuSaveAs" << Answer::Yes;
    }
    void lockedFolderOffersInPlace()
    {
        QFETCH(QString, command);
        QFETCH(Answer, answer);
        if (geteuid() != 0)
            QSKIP("acting as another user needs root");
        const QString folder = path(QStringLiteral("locked"));
        const QString file = folder + QStringLiteral("/a.vwd");
        QVERIFY(QDir().mkdir(folder));
        trigger("mnuLabel");
        prompts.fileNames = {file};
        trigger("mnuSave");
        const QByteArray saved = test::readAll(file);
        QVERIFY(!saved.isEmpty());
        for (const QString &entry : {file, folder})
            QCOMPARE(chown(QFile::encodeName(entry).constData(), test::nobody, test::nobody), 0);
        QCOMPARE(chmod(QFile::encodeName(folder).constData(), 0555), 0);
        QCOMPARE(chmod(QFile::encodeName(dir->path()).constData(), 0755), 0);
        trigger("mnuButton");
        prompts.messages.clear();
        prompts.fileNames = {file};
        prompts.answers = {answer};
        {
            test::ActingAs user(test::nobody);
            QVERIFY(user.active());
            trigger(qPrintable(command));
        }

        QCOMPARE(prompts.messages.size(), 1);
        const FakePrompts::Message &question = prompts.messages.first();
        QCOMPARE(question.text,
                 QDir::toNativeSeparators(file) +
                     QStringLiteral(": the folder %1 does not allow new files, so the file cannot be replaced by a "
                                    "new one.\r\nWrite over the file in place instead? Writing in place is not "
                                    "atomic: if it fails partway, the file is left incomplete and its earlier "
                                    "content is lost.")
                         .arg(QDir::toNativeSeparators(folder)));
        QCOMPARE(question.title, QStringLiteral("Vantrel Window Designer - Save"));
        QCOMPARE(question.icon, Prompts::Icon::Question);
        QCOMPARE(question.buttons, Prompts::Buttons::YesNo);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("a.vwd")});
        if (answer == Answer::No) {
            QCOMPARE(test::readAll(file), saved);
            QVERIFY(files().hasUnsavedChanges());
            return;
        }
        QVERIFY(!files().hasUnsavedChanges());
        QCOMPARE(files().currentPath(), file);
        const QString exportedNow = exported();
        start({file});
        QCOMPARE(exported(), exportedNow);
        QCOMPARE(design().counter(ControlKind::Button), qint16(1));
    }

    // Closing with unsaved changes asks Save, Discard or Cancel instead of the
    // plain question; a failed Save stops the exit.
    void exitGuard_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<bool>("closes");
        QTest::newRow("nothing changed, Yes") << false << Answer::Yes << false << true;
        QTest::newRow("nothing changed, No") << false << Answer::No << false << false;
        QTest::newRow("changed, Save") << true << Answer::Save << false << true;
        QTest::newRow("changed, Save fails") << true << Answer::Save << true << false;
        QTest::newRow("changed, Discard") << true << Answer::Discard << false << true;
        QTest::newRow("changed, Cancel") << true << Answer::Cancel << false << false;
    }
    void exitGuard()
    {
        QFETCH(bool, changed);
        QFETCH(Answer, answer);
        QFETCH(bool, saveFails);
        QFETCH(bool, closes);
        if (changed)
            trigger("mnuLabel");
        prompts.answers = {answer};
        if (saveFails)
            QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("taken.vwd")));
        prompts.fileNames = {path(saveFails ? "taken.vwd" : "saved.vwd")};
        trigger("mnuExit");
        QCOMPARE(palette().isVisible(), !closes);
        const FakePrompts::Message &question = prompts.messages.first();
        QCOMPARE(question.text, changed ? unsavedOnExit : QStringLiteral("Are you sure you want to exit?"));
        QCOMPARE(question.title, QStringLiteral("Vantrel Window Designer - Exit"));
        QCOMPARE(question.icon, Prompts::Icon::Question);
        QCOMPARE(question.buttons, changed ? Prompts::Buttons::SaveDiscardCancel : Prompts::Buttons::YesNo);
        QCOMPARE(QFile::exists(path("saved.vwd")), answer == Answer::Save && !saveFails);
        if (!closes)
            QCOMPARE(design().counter(ControlKind::Label), qint16(changed ? 1 : 0));
    }

    // Open… on a changed design asks first; Cancel leaves everything alone.
    void openGuard_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Cancel") << Answer::Cancel << false;
        QTest::newRow("Discard") << Answer::Discard << true;
        QTest::newRow("Save") << Answer::Save << true;
    }
    void openGuard()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, opens);
        trigger("mnuButton");
        prompts.answers = {answer};
        prompts.fileNames = {path("first.vwd"), dialogFixture("example.dlg")};
        if (answer != Answer::Save)
            prompts.fileNames.removeFirst();
        trigger("mnuOpen");
        QCOMPARE(prompts.messages.first().text, unsavedOnOpen);
        QCOMPARE(prompts.messages.first().title, QStringLiteral("Vantrel Window Designer - Open"));
        QCOMPARE(prompts.messages.first().buttons, Prompts::Buttons::SaveDiscardCancel);
        QCOMPARE(design().counter(ControlKind::Button), qint16(opens ? 0 : 1));
        QCOMPARE(QFile::exists(path("first.vwd")), answer == Answer::Save);
    }

    // A caption far longer than a title bar (20 MiB: 16 MiB and more is more
    // than one X request may carry) opens from either kind of file. The title
    // shows its beginning; the design, Undo and Save keep it whole.
    void aLongCaptionIsKeptWholeAndShownShort_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("design file") << "long.vwd";
        QTest::newRow("dialog file") << "long.dlg";
    }
    void aLongCaptionIsKeptWholeAndShownShort()
    {
        QFETCH(QString, fileName);
        const QString caption =
            QStringLiteral("Start ") + QString(20 * 1024 * 1024, u'x') + QStringLiteral(" tail");
        QFile file(path(fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (fileName.endsWith(QStringLiteral(".vwd"))) {
            file.write(R"({"format": "Vantrel Window Designer design", "version": 1, "window": {"caption": ")" +
                       caption.toUtf8() +
                       R"(", "left": 2745, "top": 3135, "width": 6765, "height": 4200}, "counters": {"Label": 0,)"
                       R"( "TextBox": 0, "EditBox": 0, "CheckBox": 0, "OptionButton": 0, "Button": 0}, "elements": []})");
        } else {
            file.write("Begin Form\r\n  Name = Dialog1\r\n  Text = " + caption.toUtf8() +
                       "\r\n  Left = 2745\r\n  Top = 3135\r\n  Width = 6765\r\n  Height = 4200\r\nEnd\r\n");
        }
        file.close();

        prompts.fileNames = {path(fileName)};
        trigger("mnuOpen");
        QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.messages.value(0).text));
        QCOMPARE(surface().caption(), caption);
        QCOMPARE(surface().formSettings().caption, caption);
        const QString title = surface().windowTitle();
        QCOMPARE(title.size(), 256);
        QCOMPARE(title, caption.first(255) + QStringLiteral("\u2026"));

        trigger("mnuUndo");
        QCOMPARE(surface().windowTitle(), QStringLiteral("New Dialog"));
        trigger("mnuRedo");
        QCOMPARE(surface().caption(), caption);
        QCOMPARE(surface().windowTitle(), title);

        prompts.fileNames = {path("saved.vwd")};
        trigger("mnuSaveAs");
        const FileLoad<DesignDocument> saved =
            loadDocument(path("saved.vwd"), FormSettings{}, QLocale::c(), surface().twipScale());
        QVERIFY(saved.succeeded());
        QCOMPARE(saved.value().window.caption, caption);
    }

    // A dialog file opened from the menu replaces the design as the one on
    // the command line would, and Undo brings the earlier design back.
    void openDialogFileAndUndo()
    {
        trigger("mnuOptionButton");
        const DesignState before = design().state();
        const QString caption = surface().windowTitle();
        surface().document().undoStack()->setClean();
        prompts.fileNames = {dialogFixture("example.dlg")};
        trigger("mnuOpen");
        QCOMPARE(prompts.fileDialogs.size(), 1);
        QVERIFY(!prompts.fileDialogs[0].save);
        QVERIFY(prompts.fileDialogs[0].filter.contains(QStringLiteral("*.dlg")));
        QCOMPARE(surface().windowTitle(), QStringLiteral("Sample dialog"));
        QCOMPARE(design().counter(ControlKind::OptionButton), qint16(0));
        QCOMPARE(design().counter(ControlKind::Label), qint16(1));
        QVERIFY(!files().hasUnsavedChanges());
        QVERIFY(files().currentPath().isEmpty()); // a dialog file is never written

        QCOMPARE(palette().action("mnuUndo")->text(), QStringLiteral("&Undo Open"));
        trigger("mnuUndo");
        QCOMPARE(design().state(), before);
        QCOMPARE(surface().windowTitle(), caption);
        QVERIFY(files().hasUnsavedChanges());
    }

    // Undo and Redo of an Open take the file along with the design: a Save
    // after the undo writes the earlier design to its own file, never over
    // the one that was opened.
    void undoingAnOpenKeepsEachDesignToItsFile()
    {
        trigger("mnuLabel");
        prompts.fileNames = {path("second.vwd")};
        trigger("mnuSave");
        const QByteArray secondBytes = test::readAll(path("second.vwd"));

        start();
        trigger("mnuButton");
        prompts.fileNames = {path("first.vwd")};
        trigger("mnuSave");
        const DesignState first = design().state();
        prompts.fileNames = {path("second.vwd")};
        trigger("mnuOpen");
        QCOMPARE(files().currentPath(), path("second.vwd"));

        trigger("mnuUndo");
        QCOMPARE(design().state(), first);
        QCOMPARE(files().currentPath(), path("first.vwd"));
        trigger("mnuButton");
        trigger("mnuSave");
        QCOMPARE(prompts.fileDialogs.size(), 2); // the Save As and the Open only
        QCOMPARE(test::readAll(path("second.vwd")), secondBytes);
        start({path("first.vwd")});
        QCOMPARE(design().counter(ControlKind::Button), qint16(2));
    }

    void redoingAnOpenTakesItsFileBack()
    {
        trigger("mnuLabel");
        prompts.fileNames = {path("opened.vwd")};
        trigger("mnuSave");
        start();
        prompts.fileNames = {path("opened.vwd")};
        trigger("mnuOpen");
        trigger("mnuUndo");
        QVERIFY(files().currentPath().isEmpty()); // the new design had no file yet
        trigger("mnuRedo");
        QCOMPARE(files().currentPath(), path("opened.vwd"));
        QVERIFY(!files().hasUnsavedChanges());

        // A Save As after the open is what the redo brings back: the opened
        // file, kept apart on purpose, stays as it was.
        const QByteArray opened = test::readAll(path("opened.vwd"));
        trigger("mnuButton");
        prompts.fileNames = {path("copy.vwd")};
        trigger("mnuSaveAs");
        trigger("mnuUndo");
        trigger("mnuUndo");
        trigger("mnuRedo");
        trigger("mnuRedo");
        QCOMPARE(files().currentPath(), path("copy.vwd"));
        QVERIFY(!files().hasUnsavedChanges());
        trigger("mnuCheckBox");
        trigger("mnuSave");
        QCOMPARE(test::readAll(path("opened.vwd")), opened);
        QVERIFY(test::readAll(path("copy.vwd")).contains("CheckBox"));
    }

    // A file that cannot be opened is reported in one box and changes nothing.
    void badFilesChangeNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("opening");
        QTest::newRow("bad dialog file") << dialogFixture("bad-missing-top.dlg") << "Cannot load the dialog file";
        QTest::newRow("not a design") << "junk.vwd" << "Cannot load the design file";
        QTest::newRow("missing") << "missing.vwd" << "Cannot load the design file";
    }
    void badFilesChangeNothing()
    {
        QFETCH(QString, file);
        QFETCH(QString, opening);
        if (file == "junk.vwd") {
            QFile junk(path(file));
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write("{\"format\": \"something else\"}");
        }
        const QString chosen = QFileInfo(file).isAbsolute() ? file : path(file);
        trigger("mnuLabel");
        const DesignState before = design().state();
        prompts.nextSaveAnswer = Answer::Discard;
        prompts.fileNames = {chosen};
        trigger("mnuOpen");
        QCOMPARE(prompts.messages.size(), 2);
        QVERIFY2(prompts.messages[1].text.startsWith(opening), qPrintable(prompts.messages[1].text));
        QCOMPARE(prompts.messages[1].title, QStringLiteral("Vantrel Window Designer - Open"));
        QCOMPARE(prompts.messages[1].icon, Prompts::Icon::Exclamation);
        QCOMPARE(design().state(), before);
        QCOMPARE(surface().document().undoStack()->count(), 1);

        // The same file named on the command line: the box, then an empty surface.
        start({chosen});
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.startsWith(opening));
        QVERIFY(design().stacking().empty());
    }

    // The shortcuts of the new items work from the surface too.
    void saveShortcutOnTheSurface()
    {
        trigger("mnuLabel");
        surface().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&surface()));
        prompts.fileNames = {path("keys.vwd")};
        QTest::keyClick(&surface(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFile::exists(path("keys.vwd")));
        QCOMPARE(palette().action("mnuOpen")->shortcut(), QKeySequence(QKeySequence::Open));
        QCOMPARE(palette().action("mnuSaveAs")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    }
};

QTEST_MAIN(DesignFilesTest)
#include "DesignFilesTest.moc"
