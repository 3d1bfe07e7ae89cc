#include "designfile/DocumentLoader.h"
#include "shell/DesignFiles.h"
#include "support/FakePrompts.h"
#include "support/SurfaceRender.h"
#include "surface/DesignSurface.h"
#include "document/GeometryCommand.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/resource.h>

using namespace vantrel;
using vantrel::test::FakePrompts;

namespace {

// 32,767 pixels a side at 15 twips to the pixel: the largest window a
// design file may ask for.
constexpr int side = 32767;
constexpr qint64 peakAtMost = qint64(150) * 1024 * 1024;

const ControlRef nearOne{ControlKind::Label, 1};
const ControlRef farOne{ControlKind::Button, 1};
const ControlRef middleOne{ControlKind::CheckBox, 1};

// A design file of a few hundred bytes: the window and three controls, one
// near its top-left corner, one far beyond any screen, one between.
QByteArray designFile(int left, int top)
{
    return QStringLiteral(R"({"format": "Vantrel Window Designer design", "version": 1,
"window": {"caption": "Huge", "left": %1, "top": %2, "width": %3, "height": %3},
"counters": {"Label": 1, "TextBox": 0, "EditBox": 0, "CheckBox": 1, "OptionButton": 0, "Button": 1},
"elements": [
{"kind": "Label", "index": 1, "left": %4, "top": %5, "width": 480, "height": 195, "words": "Near", "toolTip": "", "visible": true},
{"kind": "Button", "index": 1, "left": 450000, "top": 450000, "width": 1335, "height": 375, "words": "Far", "toolTip": "", "visible": true},
{"kind": "CheckBox", "index": 1, "left": 200000, "top": 3000, "width": 2355, "height": 315, "words": "Middle", "toolTip": "", "visible": true}]})")
        .arg(left)
        .arg(top)
        .arg(side * 15)
        .arg(600 - left)
        .arg(600 - top)
        .toUtf8();
}

qint64 peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

} // namespace

// A window far larger than the screen, as a design file may ask for: it
// opens, is edited and painted keeping only what a screen can show, and
// keeps its size in the file. Its own executable, so that the process's
// peak is this test's.
class LargeWindowTest : public QObject {
    Q_OBJECT

    FakePrompts prompts;
    QTemporaryDir folder;

    void move(DesignSurface &surface, ControlRef ref, float left, float top, float width, float height)
    {
        const ControlGeometry before = ControlGeometry::of(surface.design().control(ref));
        surface.document().undoStack()->push(new GeometryCommand(surface.document().design(), {{ref, before, {left, top, width, height}}},
                                                      QStringLiteral("Move")));
    }

private slots:
    void opensEditsAndSavesWithinAFewScreensOfMemory_data()
    {
        QTest::addColumn<int>("left"); // of the window, twips
        QTest::addColumn<int>("top");
        QTest::newRow("at the screen's corner") << 0 << 0;
        // Only a part far from its corner shows: that part is the one kept.
        QTest::newRow("mostly left of and above the screen") << -300000 << -250000;
    }
    void opensEditsAndSavesWithinAFewScreensOfMemory()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        const QString path = folder.filePath(QStringLiteral("huge.vwd"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray bytes = designFile(left, top);
            QVERIFY(bytes.size() < 1024);
            file.write(bytes);
        }
        prompts = FakePrompts();
        DesignSurface surface(prompts);
        DesignFiles files(prompts, surface.document(), surface, nullptr);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        prompts.fileNames = QStringList{path};
        files.open();
        QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.messages.value(0).text));
        QCOMPARE(surface.size(), QSize(side, side));
        // What the export takes as the window's size.
        QCOMPARE(surface.outerWidthTwips(), float(side * 15));
        QCOMPARE(surface.outerHeightTwips(), float(side * 15));
        QCoreApplication::processEvents(); // painted as on screen

        const QImage opened = surface.renderedImage();
        QVERIFY(opened.width() < 4096 && opened.height() < 4096);
        QCOMPARE(opened, test::freshRender(surface, prompts));
        // The part kept is the one on the screen: the control placed there
        // shows, where the same window without controls is bare grid.
        DesignSurface empty(prompts);
        empty.move(surface.pos());
        empty.resize(surface.size());
        QVERIFY(opened != empty.renderedImage());

        // Edits anywhere in the window: near, far beyond the screen, and
        // from beyond into view; then the window smaller and larger again.
        const float nearLeft = surface.design().control(nearOne).Left;
        const float nearTop = surface.design().control(nearOne).Top;
        move(surface, nearOne, nearLeft + 900, nearTop + 450, 1200, 600);
        move(surface, farOne, 480000, 470000, 2000, 500);
        move(surface, middleOne, nearLeft + 3000, nearTop + 1500, 2355, 315);
        QCoreApplication::processEvents();
        QCOMPARE(surface.renderedImage(), test::freshRender(surface, prompts));
        // Found by the pointer though no picture is kept of it.
        QCOMPARE(surface.controlAt(QPoint(32010, 31340)), std::optional<ControlRef>(farOne));
        surface.document().undoStack()->undo();
        surface.resize(side / 2, side / 3);
        QCoreApplication::processEvents();
        QCOMPARE(surface.renderedImage(), test::freshRender(surface, prompts));
        surface.resize(side, side);
        QCoreApplication::processEvents();
        QCOMPARE(surface.renderedImage(), test::freshRender(surface, prompts));

        // Saved with its size, and read back with it.
        QVERIFY(files.save());
        const FileLoad<DesignDocument> saved =
            loadDocument(path, surface.formSettings(), QLocale::system(), surface.twipScale());
        QVERIFY(saved.succeeded());
        QCOMPARE(saved.value().window.Width, float(side * 15));
        QCOMPARE(saved.value().window.Height, float(side * 15));

#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer's shadow memory makes the peak meaningless");
#else
        QVERIFY2(peakResidentBytes() < peakAtMost,
                 qPrintable(QStringLiteral("peak %1 MB").arg(peakResidentBytes() / (1024 * 1024))));
#endif
    }
};

QTEST_MAIN(LargeWindowTest)
#include "LargeWindowTest.moc"
