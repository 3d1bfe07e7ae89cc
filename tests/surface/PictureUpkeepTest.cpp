/*
 * Checks that the surface's picture, kept up to date piece by piece, matches two references after
 * edits: a fresh render, and a plain paint of each control in turn. init gives each test function
 * a new 640x420 surface that is shown and waited on, holds 300 spread controls and has an empty
 * undo history. Tests call verifyPicture before an edit so that the later check covers an updated
 * picture. run applies one Edit through the document, its commands or the undo history.
 */
#include "core/DesignCommands.h"
#include "sizer/ControlSizer.h"
#include "support/FakePrompts.h"
#include "support/SurfaceMouse.h"
#include "support/SurfaceRender.h"
#include "surface/ControlPainter.h"
#include "document/DeleteControlsCommand.h"
#include "surface/DesignSurface.h"
#include "document/GeometryCommand.h"
#include "document/OpenDesignCommand.h"

#include <QPainter>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>
#include <random>

using namespace vantrel;
using vantrel::test::FakePrompts;

namespace {

// The Undo values run the same edit as their plain partner and then undo it at once.
enum class Edit { Align, UndoAlign, MoveMany, DeleteMany, UndoDeleteMany, Open, UndoOpen, NewWords };

// The surface painted the plain way: the bare grid, then every visible
// control whole and on its own, bottom first, with nothing found, skipped
// or shared.
QImage paintedControlByControl(DesignSurface &surface, Prompts &prompts)
{
    // The background comes from a second surface of the same size that holds no controls.
    DesignSurface empty(prompts);
    empty.resize(surface.size());
    QImage image = empty.renderedImage();
    QPainter p(&image);
    for (const ControlRef &ref : surface.design().stacking()) {
        const DesignControl &c = surface.design().control(ref);
        const QRect r = surface.pixelRectOf(ref);
        // Hidden controls and those with an empty pixel rect are skipped; controlPicture gets the
        // rect's size, so each picture fills its rect exactly.
        if (c.visible && !r.isEmpty())
            p.drawImage(r.topLeft(), controlPicture(c, r.size(), &surface));
    }
    // The painter must end before the image is returned, so that all drawing is in it.
    p.end();
    return image;
}

// Where two pictures of the same size differ, as text for a failure.
QByteArray whereTheyDiffer(const QImage &a, const QImage &b)
{
    // This check comes first because the loop below reads b at a's coordinates.
    if (a.size() != b.size() || a.format() != b.format())
        return "pictures of different sizes or formats";
    // A null rect united with 1x1 rects grows to the bounding box of every differing pixel; for
    // example, pixels (3,4) and (10,2) give 3,2 8x3.
    QRect differ;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                differ |= QRect(x, y, 1, 1);
    return QStringLiteral("the pictures differ within %1,%2 %3x%4")
        .arg(differ.x())
        .arg(differ.y())
        .arg(differ.width())
        .arg(differ.height())
        .toLatin1();
}

} // namespace

// Registers Edit with Qt's meta types, so a data column can carry it.
Q_DECLARE_METATYPE(Edit)

// The surface's picture, kept up to date piece by piece, against pictures
// made from scratch: after large edits, resizing and loading, and with
// controls that look alike.
class PictureUpkeepTest : public QObject {
    Q_OBJECT

    FakePrompts prompts;
    // Held by pointer, so init and cleanup make and drop a surface for each test function.
    std::unique_ptr<DesignSurface> surface;
    // A fixed seed gives the same layouts and edits on every run.
    std::mt19937 random{11};

    // Both helpers go through the surface's own document, so edits reach the design and history
    // the surface shows.
    Design &design() { return surface->document().design(); }
    UndoHistory &stack() { return *surface->document().undoStack(); }
    // Both ends are included.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // Controls of every kind spread over the surface and beyond its edges,
    // overlapping, some hidden, some alike (the same kind, size and words).
    void spreadControls(Design &into, int count)
    {
        const QStringList words{"OK", "Cancel", "Label", "A longer caption that wraps", "Line 1\r\nLine 2\r\n3"};
        for (int i = 0; i < count; ++i) {
            // Kinds cycle, so every kind appears once count reaches their number.
            const ControlKind kind = allControlKinds[size_t(i) % allControlKinds.size()];
            const ControlRef ref = *into.createElement(kind);
            // Every seventh control (i = 0, 7, 14…) is alike: top 3000, 1335x375, "OK", left
            // 150*(i%40), so i = 14 sits at 2100; the others land at random, some left of or above
            // the surface.
            const bool alike = i % 7 == 0;
            into.setGeometry(ref, float(alike ? 150 * (i % 40) : between(-900, 9500)),
                             float(alike ? 3000 : between(-600, 6500)), alike ? 1335.f : float(between(120, 3000)),
                             alike ? 375.f : float(between(120, 1400)));
            into.setWords(ref, alike ? QStringLiteral("OK") : words[between(0, int(words.size()) - 1)]);
            // Every eleventh control is hidden; i = 0 and i = 77 are alike and hidden.
            into.setVisible(ref, i % 11 != 0);
        }
    }

    // A failed check here returns from this helper only; the test function goes on, with the
    // failure recorded.
    void verifyPicture()
    {
        const QImage picture = surface->renderedImage();
        // Both references must equal the kept picture.
        const QImage fresh = test::freshRender(*surface, prompts);
        QVERIFY2(picture == fresh, whereTheyDiffer(picture, fresh));
        const QImage plain = paintedControlByControl(*surface, prompts);
        QVERIFY2(picture == plain, whereTheyDiffer(picture, plain));
    }

    // Keeps the stacking order, bottom first.
    std::vector<ControlRef> visibleControls()
    {
        std::vector<ControlRef> visible;
        for (const ControlRef &ref : design().stacking())
            if (design().control(ref).visible)
                visible.push_back(ref);
        return visible;
    }

    void run(Edit edit)
    {
        switch (edit) {
        case Edit::Align: surface->document().alignAll(); break;
        case Edit::UndoAlign:
            surface->document().alignAll();
            stack().undo();
            break;
        case Edit::MoveMany: {
            GeometryChanges changes;
            // Only visible controls move; Width can drop to 1, so some end up thinner than a
            // pixel.
            for (const ControlRef &ref : visibleControls()) {
                const ControlGeometry before = ControlGeometry::of(design().control(ref));
                ControlGeometry after = before;
                after.Left += float(between(-400, 400));
                after.Top += float(between(-400, 400));
                after.Width = float(between(1, 2500));
                changes.push_back({ref, before, after});
            }
            // One command carries every change, so the whole move is a single undo step.
            stack().push(new GeometryCommand(design(), std::move(changes), QStringLiteral("Move")));
            break;
        }
        case Edit::DeleteMany: {
            std::vector<ControlRef> doomed = visibleControls();
            // Keeps the bottom half of the visible controls for deletion; with 7 visible, the
            // lowest 3 go.
            doomed.resize(doomed.size() / 2);
            surface->document().deleteControls(doomed);
            break;
        }
        case Edit::UndoDeleteMany:
            run(Edit::DeleteMany);
            stack().undo();
            break;
        case Edit::Open: {
            Design other;
            // The opened design brings 150 new controls in place of the current ones.
            spreadControls(other, 150);
            stack().push(new OpenDesignCommand(surface->document(), {"Opened", 1500, 1500, 9000, 6000}, other.state(), QString()));
            break;
        }
        case Edit::UndoOpen:
            run(Edit::Open);
            stack().undo();
            break;
        case Edit::NewWords:
            for (const ControlRef &ref : visibleControls())
                if (ref.index % 3 == 0)
                    surface->document().setWords(ref, QStringLiteral("New %1").arg(ref.index), QStringLiteral("Change Text"));
            break;
        }
    }

private slots:
    void init()
    {
        // Fresh prompts, so nothing from an earlier test function carries over.
        prompts = FakePrompts();
        surface = std::make_unique<DesignSurface>(prompts);
        surface->resize(640, 420);
        surface->show();
        QVERIFY(QTest::qWaitForWindowExposed(surface.get()));
        spreadControls(design(), 300);
        // Clearing the history leaves the spread out of reach of the undo the edits use.
        stack().clear();
    }
    void cleanup() { surface.reset(); }

    void largeEditsRepaintExactly_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("Align") << Edit::Align;
        QTest::newRow("Align undone") << Edit::UndoAlign;
        QTest::newRow("every control moved and resized") << Edit::MoveMany;
        QTest::newRow("half the controls deleted") << Edit::DeleteMany;
        QTest::newRow("deleting half the controls undone") << Edit::UndoDeleteMany;
        QTest::newRow("another design opened") << Edit::Open;
        QTest::newRow("opening another design undone") << Edit::UndoOpen;
        QTest::newRow("new words for a third of the controls") << Edit::NewWords;
    }
    void largeEditsRepaintExactly()
    {
        QFETCH(Edit, edit);
        verifyPicture(); // painted once before the edit, so that it is kept up to date, not made afresh
        run(edit);
        verifyPicture();
    }

    // Each step keeps what was shown and paints what the window uncovers;
    // what changed beyond the window meanwhile shows when it is uncovered.
    void resizingStepByStep()
    {
        verifyPicture();
        // The sizes grow and shrink by one pixel and by much, in each direction alone and
        // together, so each edge both uncovers and hides.
        const QList<QSize> sizes{{700, 500}, {701, 501}, {699, 499}, {300, 200}, {1000, 700}, {1000, 90},
                                 {1300, 800}, {129, 900}};
        for (const QSize &size : sizes) {
            surface->resize(size);
            QCOMPARE(surface->size(), size);
            verifyPicture();
            // A control beyond the right edge moves and changes while unseen.
            const ControlRef ref = visibleControls().back();
            // Left is 15*(width+20) twips, e.g. 10800 at width 700, so the control keeps moving as
            // the width changes.
            design().setGeometry(ref, float(15 * (size.width() + 20)), 300, 2000, 600);
            design().setWords(ref, QStringLiteral("Beyond %1").arg(size.width()));
        }
    }

    // Controls that look alike are painted once and copied; one that takes
    // other words shows them, and the others keep theirs.
    void alikeControlsThenOneTakesOtherWords()
    {
        Design &d = design();
        std::vector<ControlRef> buttons;
        for (int i = 0; i < 40; ++i) {
            const ControlRef ref = *d.createElement(ControlKind::Button);
            // Six to a row, 1500 twips apart, with rows 450 apart: button 7 sits at 1800,750.
            d.setGeometry(ref, float(300 + 1500 * (i % 6)), float(300 + 450 * (i / 6)), 1335, 375);
            d.setWords(ref, QStringLiteral("OK"));
            d.setVisible(ref, true);
            buttons.push_back(ref);
        }
        verifyPicture();
        d.setWords(buttons[7], QStringLiteral("Cancel"));
        verifyPicture();
        // Button 7 matches the others again while button 8 differs, so the picture must bring back
        // 7's old look.
        d.setWords(buttons[7], QStringLiteral("OK"));
        d.setWords(buttons[8], QStringLiteral("Cancel"));
        verifyPicture();
        d.setWidth(buttons[9], 1500); // alike in words, not in size
        verifyPicture();
    }

    // Every edit tells the surface once, however many writes it makes.
    void oneNotificationPerEdit_data()
    {
        QTest::addColumn<int>("what");
        QTest::newRow("Align") << 0;
        QTest::newRow("undo") << 1;
        QTest::newRow("a drag's release") << 2;
        QTest::newRow("add") << 3;
        QTest::newRow("delete") << 4;
    }
    void oneNotificationPerEdit()
    {
        QFETCH(int, what);
        // Design mode, a new button selected by a click, and an Align bring the surface to a
        // settled state before the spy starts.
        surface->document().setDesignMode(true);
        surface->document().addControl(ControlKind::Button);
        // counter is taken as the index of the last button added.
        const ControlRef added{ControlKind::Button, design().counter(ControlKind::Button)};
        test::clickControl(*surface, added);
        surface->document().alignAll();
        // Pending events are handled first, so the spy counts nothing from the setup.
        QApplication::processEvents();
        QSignalSpy told(&design(), &Design::controlsChanged);
        switch (what) {
        case 0:
            // setLeft signals on its own, so the spy is cleared after it.
            design().setLeft(added, 1234); // so that Align has work to do
            told.clear();
            surface->document().alignAll();
            break;
        case 1: stack().undo(); break;
        // Drags the bottom-right handle of the selected button; only the release counts as an
        // edit.
        case 2: test::dragHandle(*surface, HandleId::BR, QPoint(30, 24)); break;
        case 3: surface->document().addControl(ControlKind::Label); break;
        // Deletes every visible control at once.
        case 4: surface->document().deleteControls(visibleControls()); break;
        }
        // However many controls the edit touched, exactly one controlsChanged must reach the
        // surface.
        QCOMPARE(told.count(), 1);
        verifyPicture();
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class lives in this
// .cpp.
QTEST_MAIN(PictureUpkeepTest)
#include "PictureUpkeepTest.moc"
