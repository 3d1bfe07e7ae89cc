#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "support/FakePrompts.h"
#include "surface/DesignSurface.h"
#include "support/TestData.h"

#include <QtTest>

using namespace vantrel;

// On a desktop that frames its windows, a dialog file's form block gives the
// surface's outer size, frame included, and the export reads it back as such.
class FramedWindowTest : public QObject {
    Q_OBJECT
private slots:
    void formBlockSetsTheOuterSize()
    {
        test::FakePrompts prompts;
        DesignerWindows windows =
            DesignerWindows::start(prompts, {vantrel::test::testDataPath("/../dlgfile/fixtures/example.dlg")});
        DesignSurface &surface = *windows.surface;
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        QVERIFY(surface.frameGeometry().size() != surface.size()); // this desktop draws frames
        QTRY_COMPARE(surface.frameGeometry().size(), QSize(451, 280));
        QCOMPARE(surface.outerWidthTwips(), 6765.f);
        QCOMPARE(surface.outerHeightTwips(), 4200.f);
    }
};

QTEST_MAIN(FramedWindowTest)
#include "FramedWindowTest.moc"
