/*
 * Tests the palette window and design surface as they come up at start-up, and as menus, toolbar
 * buttons, prompts and window states drive them. Each test gets fresh windows from init with new
 * fake prompts. cleanup sets the next answer to Yes before releasing the palette, so a question
 * asked while it goes is answered yes. Pixel figures are checked against the layouts row whose dpi
 * equals the screen's rounded logical DPI; a screen with no row ends the run. Static helpers such
 * as ToolFlat and commandLineFile are tested directly, without any window.
 */
#include "export/ExportWizard.h"
#include "shell/DesignerWindows.h"
#include "shell/PaletteToolbar.h"
#include "shell/PaletteWindow.h"
#include "sizer/ControlSizer.h"
#include "support/FakePrompts.h"
#include "surface/DesignSurface.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>
#include <algorithm>
#include <type_traits>

using namespace vantrel;
using vantrel::test::FakePrompts;

// The palette's and the surface's pixels at start-up, which all come from
// twips: each logical DPI that a test run's screen may have gets its own.
struct Layout {
    // Matched against the screen's logicalDotsPerInchX rounded with qRound.
    int dpi;
    QPoint palettePos;
    QSize paletteClient;
    QPoint surfacePos;
    QSize surfaceSize;
    // Compared exactly with surface().ScaleWidth(). ScaleHeight is not in the table because it is
    // checked as 4200 at every DPI.
    float scaleWidth;
    // Size of one toolbar button; the buttons sit side by side from x 0, so button i starts at i
    // times this width.
    QSize buttonSize;
    int toolbarHeight;
    // Geometry of the Create XML button, in the same coordinates as the toolbar buttons.
    QRect createXml;
};
// One row per supported DPI; every figure is compared exactly, so a one-pixel difference at any
// DPI fails.
const Layout layouts[] = {
    {96, {109, 129}, {610, 36}, {183, 209}, {451, 280}, 6765, {32, 31}, 35, {160, 0, 113, 33}},
    {120, {136, 161}, {762, 45}, {229, 261}, {564, 350}, 6768, {40, 39}, 44, {200, 0, 141, 41}},
    {144, {164, 194}, {915, 54}, {274, 314}, {676, 420}, 6760, {48, 46}, 52, {240, 0, 170, 50}},
};

class PaletteTest : public QObject {
    Q_OBJECT

    FakePrompts prompts;
    DesignerWindows windows;
    PaletteWindow &palette() { return *windows.palette; }
    DesignSurface &surface() { return *windows.surface; }

    // Finds the row for the screen the palette is on. qFatal does not return, so control never
    // falls off the end of the function.
    const Layout &layoutAtScreenDpi()
    {
        const int dpi = qRound(palette().screen()->logicalDotsPerInchX());
        for (const Layout &l : layouts)
            if (l.dpi == dpi)
                return l;
        qFatal("no figures for a screen of %d DPI", dpi);
    }

private slots:
    void init()
    {
        prompts = FakePrompts();
        windows = DesignerWindows::start(prompts, {});
        // Positions and sizes are read only after the palette is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&palette()));
    }
    void cleanup()
    {
        // Any answer a test queued is replaced here, so a question raised while the palette is
        // released is answered Yes.
        prompts.nextAnswer = Prompts::Answer::Yes;
        // Only the palette is released here.
        windows.palette.reset();
    }

    void startUpWindows()
    {
        const Layout &px = layoutAtScreenDpi();
        QCOMPARE(palette().windowTitle(), QStringLiteral("Vantrel Window Designer"));
        QCOMPARE(palette().pos(), px.palettePos);
        QCOMPARE(palette().centralWidget()->size(), px.paletteClient);
        // A minimise button without a maximise button, together with equal minimum and maximum
        // sizes, fixes the palette's size.
        QVERIFY(palette().windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(palette().windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(palette().minimumSize(), palette().maximumSize());

        QCOMPARE(surface().windowTitle(), QStringLiteral("New Dialog"));
        QCOMPARE(surface().pos(), px.surfacePos);
        QCOMPARE(surface().size(), px.surfaceSize);
        QCOMPARE(surface().ScaleWidth(), px.scaleWidth);
        // ScaleHeight is the same at every DPI, so it is checked outside the table.
        QCOMPARE(surface().ScaleHeight(), 4200.f);
        QCOMPARE(surface().parentWidget(), &palette());
        QVERIFY(surface().windowFlags() & Qt::Tool); // no taskbar entry, stays above its owner
        QVERIFY(!(surface().windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(surface().isVisible());
        QVERIFY(surface().document().designMode());
        QVERIFY(surface().sizer());
        // The sizer exists from start-up with a grid of 6.
        QCOMPARE(surface().sizer()->GridSize, 6);
        // Every kind's counter starts at zero, so the first control of each kind is numbered 1.
        for (ControlKind kind : allControlKinds)
            QCOMPARE(surface().design().counter(kind), qint16(0));
        QVERIFY(prompts.messages.isEmpty());
    }

    void toolbarButtons()
    {
        const Layout &px = layoutAtScreenDpi();
        const QStringList keys{"label", "text", "check", "option", "button"};
        const QStringList tips{"Label", "Text Box", "Check Box", "Option Button", "Button"};
        const auto buttons = palette().toolbar()->buttons();
        QCOMPARE(buttons.size(), 5);
        // Buttons run left to right with no gap. At 96 DPI, button 2 is at x 64 (2 times 32) with
        // size 32 by 31.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(buttons[i]->property("key").toString(), keys[i]);
            QCOMPARE(buttons[i]->toolTip(), tips[i]);
            QCOMPARE(buttons[i]->geometry(), QRect(i * px.buttonSize.width(), 0, px.buttonSize.width(),
                                                   px.buttonSize.height()));
            QCOMPARE(buttons[i]->iconSize(), QSize(25, 25));
            QCOMPARE(buttons[i]->toolButtonStyle(), Qt::ToolButtonIconOnly);
            QVERIFY(buttons[i]->autoRaise()); // flat after load
        }
        QCOMPARE(palette().toolbar()->height(), px.toolbarHeight);
        QPushButton *create = palette().createXmlButton();
        QCOMPARE(create->text(), QStringLiteral("Create XML"));
        QCOMPARE(create->toolTip(), QStringLiteral("Create XML"));
        QCOMPARE(create->geometry(), px.createXml);
        // At 96 DPI the last button, i = 4, spans x 128 to 159, so right() + 1 is 160, the Create
        // XML x in the table.
        QCOMPARE(buttons.last()->geometry().right() + 1, create->x()); // the buttons end where it begins
    }

    // The menus and items the palette has always had keep their captions,
    // their access keys, their order among themselves and no shortcut; newer
    // items may stand between them.
    void menus()
    {
        // Names an action by object name and gives the exact caption it must have.
        struct Item {
            const char *name;
            const char *caption;
        };
        const QList<QList<Item>> expected{
            {{"mnuCreate", "&Create XML"}, {"mnuExit", "E&xit"}},
            {{"mnuTextBox", "Text Box"},
             {"mnuCheckBox", "Check Box"},
             {"mnuLabel", "Label"},
             {"mnuOptionButton", "Option Button"},
             {"mnuButton", "Button"}},
            {{"mnuModeDesign", "&Design Mode"}, {"mnuAlign", "Align"}},
            {{"mnuAbout", "&About"}},
        };
        // Menus are picked by title text, so other menus may sit between them, but these four must
        // appear in this order.
        const QStringList titles{"&File", "Add", "Tools", "&Help"};
        QList<QMenu *> menus;
        for (QAction *a : palette().menuBar()->actions())
            if (titles.contains(a->text()))
                menus.append(a->menu());
        QCOMPARE(menus.size(), 4);
        for (int m = 0; m < 4; ++m) {
            QCOMPARE(menus[m]->title(), titles[m]);
            qsizetype at = 0;
            const auto items = menus[m]->actions();
            for (const Item &e : expected[m]) {
                // The scan goes forward from the last match, so each expected item must come after
                // the one before it. Unknown items in between are skipped.
                while (at < items.size() && items[at]->objectName() != QLatin1String(e.name))
                    ++at;
                // If the scan runs past the end, the missing item's object name is printed.
                QVERIFY2(at < items.size(), e.name);
                QCOMPARE(items[at]->text(), QString::fromLatin1(e.caption));
                QVERIFY(items[at]->shortcut().isEmpty());
            }
        }
        // The separator still stands between Create XML and Exit.
        const auto file = menus[0]->actions();
        // The separator is searched for from Create XML up to, but not including, Exit.
        const qsizetype create = file.indexOf(palette().action("mnuCreate"));
        const qsizetype exit = file.indexOf(palette().action("mnuExit"));
        QVERIFY(std::any_of(file.begin() + create, file.begin() + exit, [](QAction *a) { return a->isSeparator(); }));
    }

    // Alt+F then C still starts Create XML and X still exits: no two items
    // of a menu, and no two menus, share an access key.
    void accessKeysAreUnique()
    {
        // The access key is the lower-cased character after the first '&', so "E&xit" gives 'x'.
        // No '&', or a '&' at the end, gives a null QChar, which is skipped.
        const auto accessKey = [](const QString &text) {
            const qsizetype amp = text.indexOf(u'&');
            return amp >= 0 && amp + 1 < text.size() ? text.at(amp + 1).toLower() : QChar();
        };
        // Menu keys are checked across the whole bar. Item keys start over for each menu, so items
        // in two different menus may share a key.
        QSet<QChar> menuKeys;
        for (QAction *menu : palette().menuBar()->actions()) {
            const QChar key = accessKey(menu->text());
            if (!key.isNull()) {
                QVERIFY2(!menuKeys.contains(key), qPrintable(menu->text()));
                menuKeys.insert(key);
            }
            QSet<QChar> itemKeys;
            for (QAction *item : menu->menu()->actions()) {
                const QChar itemKey = accessKey(item->text());
                if (itemKey.isNull())
                    continue;
                QVERIFY2(!itemKeys.contains(itemKey), qPrintable(item->text()));
                itemKeys.insert(itemKey);
            }
        }
    }

    // "Create XML in &Folder…" follows "&Create XML" and runs the wizard that
    // asks for a folder after its two steps.
    void createXmlInFolderItem()
    {
        QAction *inFolder = palette().action("mnuCreateInFolder");
        QVERIFY(inFolder);
        QCOMPARE(inFolder->text(), QStringLiteral("Create XML in &Folder\u2026"));
        QVERIFY(inFolder->shortcut().isEmpty());
        const auto file = palette().findChild<QMenu *>(QStringLiteral("mnuFile"))->actions();
        QCOMPARE(file.indexOf(inFolder), file.indexOf(palette().action("mnuCreate")) + 1);

        QTemporaryDir folder;
        // The queued folder answers the folder dialog that comes after the two wizard steps.
        prompts.fileNames = {folder.path()};
        inFolder->trigger();
        ExportWizard *wizard = palette().exportWizard();
        QVERIFY(wizard->captionStep() && wizard->captionStep()->isVisible());
        // The caption step and then the window id step each need text and OK before the folder is
        // asked for.
        wizard->captionStep()->textInput()->setText(QStringLiteral("C"));
        wizard->captionStep()->okButton()->click();
        wizard->windowIdStep()->textInput()->setText(QStringLiteral("I"));
        wizard->windowIdStep()->okButton()->click();
        QCOMPARE(prompts.fileDialogs.size(), 1);
        // Exactly one file dialog is raised, and it is a folder pick.
        QVERIFY(prompts.fileDialogs.first().folder);
        // The wizard writes Interface.xml into the chosen folder.
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("Interface.xml"))));
    }

    void editMenuUndoesAndRedoes()
    {
        QAction *undo = palette().action("mnuUndo");
        QAction *redo = palette().action("mnuRedo");
        QVERIFY(undo && redo);
        // Undo takes the platform's key bindings, while Redo has a fixed list: Ctrl+Shift+Z first,
        // then Ctrl+Y.
        QCOMPARE(undo->shortcuts(), QKeySequence::keyBindings(QKeySequence::Undo));
        QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                         QKeySequence(QStringLiteral("Ctrl+Y"))}));
        QVERIFY(!undo->isEnabled());
        palette().action("mnuLabel")->trigger();
        // Undo's text names the last command on the stack.
        QCOMPARE(undo->text(), QStringLiteral("&Undo Add Label"));
        // The surface carries the same action objects as the palette.
        QVERIFY(surface().actions().contains(undo));
        QVERIFY(surface().actions().contains(redo));
    }

    void designModeCheckMarkFollowsTheSurface()
    {
        QAction *mode = palette().action("mnuModeDesign");
        QMenu *tools = palette().toolsMenu();
        // The check mark is refreshed on aboutToShow, so the signal is emitted before each read.
        emit tools->aboutToShow();
        QVERIFY(mode->isChecked());
        mode->trigger();
        QVERIFY(!surface().document().designMode());
        emit tools->aboutToShow();
        QVERIFY(!mode->isChecked());
        // The surface's popup shows the same mark.
        QPoint pos(5, 5);
        // A right click on the surface pops up the palette's own Tools menu through prompts, which
        // records it.
        QTest::mousePress(&surface(), Qt::RightButton, {}, pos);
        QTest::mouseRelease(&surface(), Qt::RightButton, {}, pos);
        QCOMPARE(prompts.existingMenus.size(), 1);
        QCOMPARE(prompts.existingMenus[0], tools);
        // Showing the popup does not change the mark, which still matches design mode being off.
        QVERIFY(!mode->isChecked());
        mode->trigger();
        QVERIFY(surface().document().designMode());
    }

    void about()
    {
        palette().action("mnuAbout")->trigger();
        QCOMPARE(prompts.messages.size(), 1);
        const auto &m = prompts.messages[0];
        QCOMPARE(m.title, QStringLiteral("Vantrel Window Designer - About"));
        QCOMPARE(m.icon, Prompts::Icon::Information);
        QCOMPARE(m.buttons, Prompts::Buttons::Ok);
        const QStringList lines = m.text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("Vantrel Window Designer v1.1.3"));
        QCOMPARE(lines[1], QString());
        QVERIFY(!lines[2].isEmpty());
        QVERIFY(lines[3].startsWith(QStringLiteral("Copyright")));
        QVERIFY(!m.text.endsWith('\n'));
    }

    void exitAnsweredNoChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("File > Exit") << "menu";
        QTest::newRow("close box") << "close";
    }
    void exitAnsweredNoChangesNothing()
    {
        QFETCH(QString, how);
        surface().document().addControl(ControlKind::Label);
        surface().document().undoStack()->setClean(); // as just saved: the plain exit question
        // With No, both windows stay and the added label is untouched.
        prompts.nextAnswer = Prompts::Answer::No;
        if (how == "menu")
            palette().action("mnuExit")->trigger();
        else
            palette().close();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].text, QStringLiteral("Are you sure you want to exit?"));
        QCOMPARE(prompts.messages[0].title, QStringLiteral("Vantrel Window Designer - Exit"));
        QCOMPARE(prompts.messages[0].icon, Prompts::Icon::Question);
        QCOMPARE(prompts.messages[0].buttons, Prompts::Buttons::YesNo);
        QVERIFY(palette().isVisible());
        QVERIFY(surface().isVisible());
        // The first label added is reference {Label, 1}.
        QVERIFY(surface().design().control({ControlKind::Label, 1}).visible);
    }

    void exitAnsweredYesClosesBoth()
    {
        // The unloading signal must be emitted exactly once as the surface goes.
        QSignalSpy unloading(&surface(), &DesignSurface::unloading);
        // No answer is queued here, and the test expects the single exit question to let both
        // windows close.
        palette().action("mnuExit")->trigger();
        QVERIFY(!palette().isVisible());
        QVERIFY(!surface().isVisible());
        QCOMPARE(unloading.count(), 1);
        QVERIFY(!surface().sizer()); // the sizer is released
        QCOMPARE(prompts.messages.size(), 1);
    }

    void surfaceRefusesItsOwnCloseSilently()
    {
        // The surface refuses to close without showing any message; it closes only through the
        // palette's exit.
        QVERIFY(!surface().close());
        QVERIFY(surface().isVisible());
        QVERIFY(prompts.messages.isEmpty());
    }

    void toolbarAndMenuAddTheSameKinds()
    {
        // Toolbar keys and menu items feed the same counters: one Button added each way makes the
        // counter 2 and gives the second button the caption "Button 2".
        palette().toolbar()->button("button")->click();
        palette().action("mnuButton")->trigger();
        palette().action("mnuCheckBox")->trigger();
        palette().toolbar()->button("label")->click();
        palette().toolbar()->button("text")->click();
        palette().action("mnuOptionButton")->trigger();
        const Design &d = surface().document().design();
        QCOMPARE(d.control({ControlKind::Button, 2}).words, QStringLiteral("Button 2"));
        QCOMPARE(d.counter(ControlKind::CheckBox), qint16(1));
        QCOMPARE(d.counter(ControlKind::Label), qint16(1));
        QCOMPARE(d.counter(ControlKind::TextBox), qint16(1));
        QCOMPARE(d.counter(ControlKind::OptionButton), qint16(1));
        // EditBox has neither a toolbar key nor a menu item, so it stays at zero.
        QCOMPARE(d.counter(ControlKind::EditBox), qint16(0));
        QCOMPARE(d.control({ControlKind::TextBox, 1}).words, QStringLiteral("Text 1"));
        // The control added last is at the back of stacking().
        QCOMPARE(d.stacking().back(), (ControlRef{ControlKind::OptionButton, 1}));
    }

    void unknownToolbarKeyDoesNothing()
    {
        // Neither "edit", which is not a known key, nor "Label", which differs from "label" only
        // in case, adds a control.
        QToolButton *odd = palette().toolbar()->addKeyedButton("edit", "Edit", "edit");
        odd->click();
        QToolButton *upper = palette().toolbar()->addKeyedButton("Label", "Label", "label");
        upper->click();
        for (ControlKind kind : allControlKinds)
            QCOMPARE(surface().design().counter(kind), qint16(0));
    }

    void toolFlat_data()
    {
        QTest::addColumn<quint32>("before");
        QTest::addColumn<bool>("flat");
        QTest::addColumn<quint32>("after");
        // Flat sets bit 0x800 and keeps the other bits (0x1 becomes 0x801). Not flat clears only
        // that bit (0x805 becomes 0x005). Setting a bit that is set, or clearing one that is
        // clear, changes nothing.
        QTest::newRow("set") << 0x1u << true << 0x801u;
        QTest::newRow("already set") << 0x801u << true << 0x801u;
        QTest::newRow("clear") << 0x805u << false << 0x005u;
        QTest::newRow("clear when clear") << 0x4u << false << 0x4u;
    }
    void toolFlat()
    {
        QFETCH(quint32, before);
        QFETCH(bool, flat);
        QFETCH(quint32, after);
        // A toolbar on its own with a default TwipScale, so no windows are needed.
        PaletteToolbar bar(TwipScale{});
        QToolButton *b = bar.addKeyedButton("label", "Label", "label");
        bar.setStyleBits(before);
        PaletteWindow::ToolFlat(&bar, flat);
        QCOMPARE(bar.styleBits(), after);
        // The style bits must not hide the widget's QStyle from its users.
        static_assert(std::is_same_v<decltype(std::declval<const PaletteToolbar &>().style()), QStyle *>);
        // autoRaise follows the 0x800 bit, so 0x801 gives a flat button and 0x005 a raised one.
        QCOMPARE(b->autoRaise(), (after & 0x800u) != 0);
        PaletteWindow::ToolFlat(nullptr, flat); // no toolbar: nothing to change
    }

    void commandLineFile_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QString>("path");
        QTest::newRow("none") << QStringList{} << false << QString();
        // Arguments are joined with a blank, and double quotes are removed wherever they stand.
        QTest::newRow("quoted path with blanks") << QStringList{"\"My Dialog.dlg\""} << true << "My Dialog.dlg";
        QTest::newRow("two arguments join") << QStringList{"My", "Dialog.dlg"} << true << "My Dialog.dlg";
        QTest::newRow("quote inside") << QStringList{"a\"b.dlg"} << true << "ab.dlg";
        // Any argument at all yields a path, even an empty one; only no arguments gives no value.
        QTest::newRow("only quotes") << QStringList{"\"\""} << true << "";
        QTest::newRow("one empty argument") << QStringList{""} << true << "";
        // Leading and trailing blanks are kept as they are.
        QTest::newRow("blanks kept") << QStringList{" x.dlg "} << true << " x.dlg ";
    }
    void commandLineFile()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, loads);
        QFETCH(QString, path);
        const auto file = PaletteWindow::commandLineFile(arguments);
        QCOMPARE(file.has_value(), loads);
        if (loads)
            QCOMPARE(*file, path);
    }

    // The surface is minimised and restored with the palette, and a surface
    // minimised on its own comes back for the actions that work on it.
    void theSurfaceFollowsThePalettesMinimising()
    {
        // Minimising reaches the window system asynchronously, so QTRY_VERIFY polls until the
        // surface follows.
        palette().showMinimized();
        QTRY_VERIFY(surface().isMinimized());
        palette().showNormal();
        QTRY_VERIFY(!surface().isMinimized());
        QVERIFY(surface().isVisible());

        // When the surface was minimised on its own, restoring the palette still brings it back.
        surface().showMinimized();
        palette().showMinimized();
        palette().showNormal();
        QTRY_VERIFY(!surface().isMinimized());
    }

    void aMinimisedSurfaceComesBackForItsActions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("Add > Label") << "mnuLabel";
        QTest::newRow("File > Create XML") << "mnuCreate";
    }
    void aMinimisedSurfaceComesBackForItsActions()
    {
        QFETCH(QString, action);
        // Triggering an action that works on the surface restores it from minimised before acting.
        surface().showMinimized();
        QTRY_VERIFY(surface().isMinimized());
        palette().action(action)->trigger();
        QTRY_VERIFY(!surface().isMinimized());
        QVERIFY(surface().isVisible());
    }
};

QTEST_MAIN(PaletteTest)
#include "PaletteTest.moc"
