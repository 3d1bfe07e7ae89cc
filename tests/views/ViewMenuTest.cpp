#include "shell/ControlListWindow.h"
#include "shell/PaletteWindow.h"
#include "shell/PropertiesWindow.h"
#include "sizer/ControlSizer.h"
#include "support/DesignerFixture.h"
#include "surface/DesignSurface.h"

#include <QMenuBar>
#include <QtTest>

using namespace vantrel;

// The View menu, its two windows and what the next run remembers of them.
class ViewMenuTest : public QObject, public vantrel::test::DesignerFixture {
    Q_OBJECT

private slots:
    void initTestCase() { startFromEmptySettings(); }
    void init() { QVERIFY(startWindows()); }
    void cleanup() { closeWindows(); }

    // "&View" stands between "A&rrange" and "&Help", with its two checkable items.
    void menuItems()
    {
        QStringList titles;
        for (QAction *a : windows.palette->menuBar()->actions())
            titles << a->text();
        const qsizetype view = titles.indexOf(QStringLiteral("&View"));
        QVERIFY(view > 0);
        QCOMPARE(titles[view - 1], QStringLiteral("A&rrange"));
        QCOMPARE(titles[view + 1], QStringLiteral("&Help"));
        QCOMPARE(action("mnuProperties")->text(), QStringLiteral("&Properties"));
        QCOMPARE(action("mnuProperties")->shortcut(), QKeySequence(Qt::Key_F4));
        QCOMPARE(action("mnuControlList")->text(), QStringLiteral("&Control List"));
        for (const char *name : {"mnuProperties", "mnuControlList"}) {
            QVERIFY(action(name)->isCheckable());
            QVERIFY(!action(name)->isChecked());
        }
    }

    // A first start shows neither window: it looks exactly as before.
    void firstStartShowsNeither()
    {
        QVERIFY(!windows.palette->propertiesWindow()->isVisible());
        QVERIFY(!windows.palette->controlListWindow()->isVisible());
        QVERIFY(QApplication::activeWindow() == windows.palette.get() || QApplication::activeWindow() == nullptr);
        // The palette's size comes from its client area alone, the new menu
        // notwithstanding.
        QCOMPARE(windows.palette->width(), windows.palette->centralWidget()->width());
    }

    // Each item shows and hides its own tool window; closing the window from
    // its frame takes the check mark away. F4 works from the surface too.
    void itemsShowAndHide()
    {
        ToolWindow *properties = windows.palette->propertiesWindow();
        ToolWindow *list = windows.palette->controlListWindow();
        QVERIFY(properties->windowFlags() & Qt::Tool);
        QVERIFY(list->windowFlags() & Qt::Tool);
        QVERIFY(properties->isWindow() && list->isWindow());
        QCOMPARE(properties->accessibleName(), QStringLiteral("Properties"));
        QCOMPARE(list->accessibleName(), QStringLiteral("Control List"));
        action("mnuControlList")->trigger();
        QVERIFY(list->isVisible());
        QVERIFY(!properties->isVisible());
        list->close();
        QVERIFY(!list->isVisible());
        QVERIFY(!action("mnuControlList")->isChecked());

        windows.surface->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(windows.surface));
        QTest::keyClick(windows.surface, Qt::Key_F4);
        QVERIFY(properties->isVisible());
        QVERIFY(action("mnuProperties")->isChecked());
        properties->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(properties));
        QTest::keyClick(properties, Qt::Key_F4);
        QVERIFY(!properties->isVisible());
    }

    // The next run shows the windows that showed, where they stood.
    void rememberedBetweenRuns()
    {
        action("mnuControlList")->trigger();
        ToolWindow *list = windows.palette->controlListWindow();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        list->move(700, 500);
        list->resize(320, 450);
        windows.palette.reset();
        QVERIFY(startWindows());
        ToolWindow *again = windows.palette->controlListWindow();
        QVERIFY(again->isVisible());
        QVERIFY(action("mnuControlList")->isChecked());
        QCOMPARE(again->pos(), QPoint(700, 500));
        QCOMPARE(again->size(), QSize(320, 450));
        QVERIFY(!windows.palette->propertiesWindow()->isVisible());
        // Hidden again, it stays hidden next time.
        action("mnuControlList")->trigger();
        windows.palette.reset();
        QVERIFY(startWindows());
        QVERIFY(!windows.palette->controlListWindow()->isVisible());
    }

    // A window is made only when it is first shown or asked for, so a start
    // that shows neither does not pay for them; made later, it still stands
    // where the last run left it, and a drag before it is made is no fault.
    void madeOnlyWhenShown()
    {
        QVERIFY(windows.palette->findChildren<ToolWindow *>().isEmpty());
        action("mnuControlList")->trigger();
        ToolWindow *list = windows.palette->controlListWindow();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        list->move(640, 420);
        list->resize(300, 400);
        action("mnuControlList")->trigger(); // hidden when the program ends
        windows.palette.reset();

        QVERIFY(startWindows());
        QVERIFY(windows.palette->findChildren<ToolWindow *>().isEmpty());
        emit windows.surface->sizer()->dragMoved(SizerRect{100, 100, 400, 300});
        emit windows.surface->sizer()->dragEnded();
        action("mnuControlList")->trigger();
        const QList<ToolWindow *> made = windows.palette->findChildren<ToolWindow *>();
        QCOMPARE(made.size(), 1);
        QCOMPARE(made.first(), static_cast<ToolWindow *>(windows.palette->controlListWindow()));
        QVERIFY(made.first()->isVisible());
        QCOMPARE(made.first()->pos(), QPoint(640, 420));
        QCOMPARE(made.first()->size(), QSize(300, 400));
        // Hiding the one never made is no fault either, and makes nothing.
        action("mnuProperties")->setChecked(false);
        QCOMPARE(windows.palette->findChildren<ToolWindow *>().size(), 1);
    }
};

QTEST_MAIN(ViewMenuTest)
#include "ViewMenuTest.moc"
