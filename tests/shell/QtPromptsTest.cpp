/*
 * Drives QtPrompts through real Qt dialogs and menus, and answers them as a user would: by keys,
 * clicks, or accept and reject calls. Each test arms a handler with whenModalShows or
 * whenPopupShows before the call that opens the box, because that call blocks until the box is
 * answered. The handler copies what the box shows into local variables and then closes it, and the
 * test compares those values once the call has returned. Some tests start the designer's windows
 * with DesignerWindows::start, so that palette actions and closing reach the prompts, and then
 * check which window and widget are active afterwards.
 */
#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "widgets/PopupMenuItems.h"
#include "widgets/QtPrompts.h"
#include "widgets/WindowText.h"
#include "support/WhenShown.h"
#include "surface/DesignSurface.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vantrel;
using vantrel::test::whenModalShows;

// Lets Prompts::Answer be a column type in QTest data rows and be read back by QFETCH.
Q_DECLARE_METATYPE(vantrel::Prompts::Answer)

// The real dialogs, answered the way a user would.
class QtPromptsTest : public QObject {
    Q_OBJECT

private slots:
    void aboutBoxThroughTheRealMessageBox()
    {
        QtPrompts prompts;
        DesignerWindows windows = DesignerWindows::start(prompts, {});
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The handler only copies what the box shows; the comparisons run after trigger returns,
        // once the box has been answered with Ok.
        whenModalShows([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        windows.palette->action("mnuAbout")->trigger();
        QCOMPARE(title, QStringLiteral("Vantrel Window Designer - About"));
        // Only the heading and the blank line after it are fixed; the rest of the about text is
        // not compared.
        QVERIFY(text.startsWith(QStringLiteral("Vantrel Window Designer v1.1.3\r\n\r\n")));
        QCOMPARE(icon, QMessageBox::Information);
    }

    void exitQuestionDefaultsToYesAndNoKeepsTheWindows()
    {
        QtPrompts prompts;
        DesignerWindows windows = DesignerWindows::start(prompts, {});
        // Stays null unless the handler ran, so the check after close also proves that closing
        // asked the question at all.
        QAbstractButton *defaultButton = nullptr;
        whenModalShows([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            QCOMPARE(box->icon(), QMessageBox::Question);
            defaultButton = box->defaultButton();
            QCOMPARE(defaultButton, box->button(QMessageBox::Yes));
            box->button(QMessageBox::No)->click();
        });
        // No is clicked, so closing is refused and both windows stay visible.
        windows.palette->close();
        QVERIFY(defaultButton);
        QVERIFY(windows.palette->isVisible());
        QVERIFY(windows.surface->isVisible());

        // Return takes the default button, Yes, so this close goes through and hides the surface
        // along with the palette.
        whenModalShows([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Return); });
        windows.palette->close();
        QVERIFY(!windows.palette->isVisible());
        QVERIFY(!windows.surface->isVisible());
    }

    // The palette is the active window once start-up has ended.
    void thePaletteIsActiveAfterStartUp()
    {
        QtPrompts prompts;
        DesignerWindows windows = DesignerWindows::start(prompts, {});
        // Waits until the window system reports the palette active, and fails once the wait's
        // timeout passes.
        QVERIFY(QTest::qWaitForWindowActive(windows.palette.get()));
    }

    // When a box or a menu closes, the window that was active when it opened
    // is active again, with the focus on the same widget: the keyboard works
    // on at once (Alt+F opens the File menu again).
    void theFocusComesBackWhenABoxCloses_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("exit question answered No") << "exit";
        QTest::newRow("input box from the surface") << "input";
        QTest::newRow("popup menu from the surface") << "popup";
        QTest::newRow("box after the active window has gone") << "gone";
    }
    // In the "gone" row the step dialog, not the palette, is active when the box opens, and it
    // hides while the box is up, so the palette is the only window left to return to.
    void theFocusComesBackWhenABoxCloses()
    {
        QFETCH(QString, what);
        QtPrompts prompts;
        DesignerWindows windows = DesignerWindows::start(prompts, {});
        PaletteWindow &palette = *windows.palette;
        QVERIFY(QTest::qWaitForWindowActive(&palette));
        // Moves the focus off the palette's default widget, so that the check at the end proves
        // the focus was restored rather than set anew.
        QPushButton *focused = palette.createXmlButton();
        focused->setFocus();
        QCOMPARE(QApplication::focusWidget(), focused);
        QWidget step(&palette, Qt::Dialog); // stands for a wizard step that hides while the box is up

        if (what == "exit") {
            whenModalShows([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
            palette.close();
            QVERIFY(palette.isVisible());
        } else if (what == "input") {
            whenModalShows([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
            prompts.inputBox(windows.surface, "Enter new Caption", "New Caption", "Label 1");
        } else if (what == "popup") {
            vantrel::test::whenPopupShows([](QMenu *menu) { menu->close(); });
            prompts.popupMenu(windows.surface, {"Text", "-", "Delete"}, QPoint(300, 300));
        } else {
            step.show();
            step.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&step));
            whenModalShows([&step](QWidget *modal) {
                step.hide();
                QTest::keyClick(modal, Qt::Key_Return);
            });
            prompts.messageBox(&palette, "XML file succesfully created!", "Vantrel Window Designer - Create XML",
                               Prompts::Icon::Information, Prompts::Buttons::Ok);
        }
        // Activation and focus come back from the window system after the box has closed, so these
        // checks retry until they hold.
        QTRY_COMPARE(QApplication::activeWindow(), &palette);
        QTRY_COMPARE(QGuiApplication::focusWindow(), palette.windowHandle());
        // In the "gone" row the button did not have the focus when the box opened, so the
        // palette's own focus widget is the expected one; the next check makes sure that it is not
        // null either.
        QCOMPARE(QApplication::focusWidget(), what == "gone" ? palette.focusWidget() : focused);
        QVERIFY(QApplication::focusWidget());
    }

    void inputBoxGivesEmptyTextOnCancel()
    {
        QtPrompts prompts;
        whenModalShows([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        // Escape cancels and gives back a null QString, while Return confirms the offered "Label
        // 1" unchanged.
        QCOMPARE(prompts.inputBox(nullptr, "Enter new Caption", "New Caption", "Label 1"), QString());
        whenModalShows([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Return); });
        QCOMPARE(prompts.inputBox(nullptr, "Enter new Caption", "New Caption", "Label 1"), QStringLiteral("Label 1"));
    }

    // The unsaved-changes question has access keys for Save and Discard, and
    // Escape is Cancel. (A key press made up by a test does not reach access
    // keys on X11, so they are checked as the buttons' shortcuts.)
    void saveDiscardCancelHaveAccessKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << Prompts::Answer::Cancel;
        QTest::newRow("Return takes the default, Save") << int(Qt::Key_Return) << Prompts::Answer::Save;
    }
    void saveDiscardCancelHaveAccessKeys()
    {
        QFETCH(int, key);
        QFETCH(Prompts::Answer, answer);
        QtPrompts prompts;
        QStringList texts;
        QList<QKeySequence> shortcuts;
        QAbstractButton *escape = nullptr, *cancel = nullptr;
        // Reads the three buttons in Save, Discard, Cancel order, the same order as the expected
        // lists below.
        whenModalShows([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            for (auto button : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel}) {
                texts << box->button(button)->text();
                shortcuts << box->button(button)->shortcut();
            }
            escape = box->escapeButton();
            cancel = box->button(QMessageBox::Cancel);
            QTest::keyClick(box, Qt::Key(key));
            if (box->isVisible()) // a key that did nothing fails the row, not the whole run
                cancel->click();
        });
        const Prompts::Answer given =
            prompts.messageBox(nullptr, "The design has changes that are not saved. Save them before you exit?",
                               "Vantrel Window Designer - Exit", Prompts::Icon::Question,
                               Prompts::Buttons::SaveDiscardCancel);
        // "&Save" and "&Discard" carry access keys, which give Alt+S and Alt+D as shortcuts;
        // Cancel has neither and relies on being the escape button.
        QCOMPARE(texts, QStringList({"&Save", "&Discard", "Cancel"}));
        QCOMPARE(shortcuts, QList<QKeySequence>({QKeySequence(Qt::ALT | Qt::Key_S), QKeySequence(Qt::ALT | Qt::Key_D),
                                                 QKeySequence()}));
        QCOMPARE(escape, cancel);
        // Escape must give Cancel, and Return must give Save, the default, as each data row lists.
        QCOMPARE(given, answer);
    }

    // Boxes show the beginning of a text too long for the window system, and
    // an input box that offers the beginning of a long caption gives the
    // whole caption back when it is confirmed unchanged.
    void longTextsAreShownShort()
    {
        QtPrompts prompts;
        // About 20 million characters follow "Start ", far more than any box shows, so every cut
        // checked below is taken.
        const QString longText = QStringLiteral("Start ") + QString(20 * 1024 * 1024, u'x');
        QString title, text;
        whenModalShows([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            QTest::keyClick(modal, Qt::Key_Return);
        });
        // The same long text is both the middle line of the message and the whole title.
        prompts.messageBox(nullptr, QStringLiteral("Cannot open\r\n") + longText + QStringLiteral("\r\nat line 2"),
                           longText, Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
        // The title is cut to exactly mostTitleCharacters, with the ellipsis in its last place.
        QCOMPARE(title.size(), mostTitleCharacters);
        QVERIFY(title.startsWith(QStringLiteral("Start xxx")));
        QVERIFY(title.endsWith(QStringLiteral("\u2026")));
        // Only the long middle line is cut, so the first and last lines survive whole and the text
        // stays under two line limits.
        QVERIFY(text.size() < 2 * mostLineCharacters);
        QVERIFY(text.startsWith(QStringLiteral("Cannot open\r\nStart xxx")));
        QVERIFY(text.endsWith(QStringLiteral("\u2026\r\nat line 2")));

        QString offered;
        whenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            QVERIFY(dialog);
            offered = dialog->textValue();
            QTest::keyClick(modal, Qt::Key_Return);
        });
        // The dialog offers a caption cut to mostLineCharacters, yet confirming it unchanged gives
        // back all of longText, not the shortened copy.
        QCOMPARE(prompts.inputBox(nullptr, "Enter new Caption", "New Caption", longText), longText);
        QCOMPARE(offered.size(), mostLineCharacters);
        QVERIFY(offered.endsWith(QStringLiteral("\u2026")));

        whenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            QVERIFY(dialog);
            dialog->setTextValue(QStringLiteral("Short"));
            QTest::keyClick(modal, Qt::Key_Return);
        });
        // Once the user edits the value, the edited text comes back as typed.
        QCOMPARE(prompts.inputBox(nullptr, "Enter new Caption", "New Caption", longText), QStringLiteral("Short"));
    }

    // The folder dialog shows folders only, opens on the folder it is given
    // and gives the one chosen, or nothing when cancelled.
    void existingFolderChoosesAFolder()
    {
        // The temporary folder and the scripts folder inside it are removed when dir goes out of
        // scope.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("scripts")));
        const QString scripts = dir.filePath(QStringLiteral("scripts"));
        QtPrompts prompts;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        bool dirsOnly = false;
        QString openedOn, title;
        whenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            mode = dialog->fileMode();
            dirsOnly = dialog->testOption(QFileDialog::ShowDirsOnly);
            openedOn = dialog->directory().absolutePath();
            title = dialog->windowTitle();
            dialog->selectFile(scripts);
            static_cast<QDialog *>(dialog)->accept(); // as the Choose button does
        });
        // The handler selects scripts and accepts, so the full path of scripts comes back.
        QCOMPARE(prompts.existingFolder(nullptr, QStringLiteral("Create XML in Folder"), dir.path()), scripts);
        QCOMPARE(mode, QFileDialog::Directory);
        QVERIFY(dirsOnly);
        QCOMPARE(openedOn, dir.path());
        QCOMPARE(title, QStringLiteral("Create XML in Folder"));

        whenModalShows([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
        // Rejecting the dialog gives a null QString.
        QCOMPARE(prompts.existingFolder(nullptr, QStringLiteral("Create XML in Folder"), dir.path()), QString());
    }

    void existingMenuChoosesWithTheLeftButtonOnly()
    {
        QtPrompts prompts;
        QMenu menu;
        QAction *align = menu.addAction("Align");
        QSignalSpy triggered(align, &QAction::triggered);
        bool stillOpenAfterRight = false;
        vantrel::test::whenPopupShows([&](QMenu *shown) {
            const QPoint at = shown->actionGeometry(align).center();
            QTest::mouseClick(shown, Qt::RightButton, {}, at);
            // A right click must neither trigger the action nor close the menu; the left click at
            // the same point then triggers it exactly once.
            stillOpenAfterRight = shown->isVisible() && triggered.isEmpty();
            QTest::mouseClick(shown, Qt::LeftButton, {}, at);
        });
        prompts.popupExistingMenu(&menu, QPoint(100, 100));
        QVERIFY(stillOpenAfterRight);
        QCOMPARE(triggered.count(), 1);
    }

    void popupItemsKeepTheirPositions()
    {
        QMenu menu;
        // " - " with spaces around it is still a separator, but "-x" is an ordinary item.
        fillPopupMenu(menu, {"Text", " - ", "Delete", "-x"});
        const auto actions = menu.actions();
        QCOMPARE(actions.size(), 4);
        QVERIFY(actions[1]->isSeparator());
        // Each action's data is its place in the given list, counted from 1 with separators
        // included: the separator at index 1 holds 2 and "Delete" at index 2 holds 3, so a chosen
        // item maps back to its entry.
        QCOMPARE(actions[1]->data().toInt(), 2);
        QCOMPARE(actions[2]->text(), QStringLiteral("Delete"));
        QCOMPARE(actions[2]->data().toInt(), 3);
        QVERIFY(!actions[3]->isSeparator());
    }
};

// QTEST_MAIN makes the QApplication the dialogs need and runs every private slot; the .moc include
// supplies the meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(QtPromptsTest)
#include "QtPromptsTest.moc"
