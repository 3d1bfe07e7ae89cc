#include "support/FakePrompts.h"
#include "support/SurfaceMouse.h"
#include "support/SurfaceRender.h"
#include "surface/DesignSurface.h"
#include "surface/PositionReadout.h"
#include "surface/SelectionOverlay.h"

#include <QPainter>
#include <QUndoStack>
#include <QtTest>
#include <random>

using namespace vantrel;
using vantrel::test::FakePrompts;

namespace {

enum class Action {
    SelectAll,
    Arrow,
    ArrowUndone,
    ArrowRedone,
    ShiftArrow,
    DeleteUndone,
    Dragged,
    AlignLefts,
    ClickOne,
};

} // namespace

Q_DECLARE_METATYPE(Action)

// Every control selected, a few or many (more than the surface traces one
// by one), then one action: what the window shows equals a fresh render of
// the design, with the handles, and a thin frame drawn apart around each
// selected control but the framed one.
class WholeSelectionTest : public QObject {
    Q_OBJECT

    FakePrompts prompts;
    std::unique_ptr<DesignSurface> surface;

    Document &document() { return surface->document(); }
    Design &design() { return document().design(); }

    void spread(int count)
    {
        const ControlKind kinds[] = {ControlKind::Label, ControlKind::TextBox, ControlKind::CheckBox,
                                     ControlKind::OptionButton, ControlKind::Button};
        for (int i = 0; i < count; ++i) {
            const ControlRef ref = *design().createElement(kinds[i % 5]);
            // Lefts and tops that are no whole number of pixels, some of
            // them in the same place, and all within the window.
            design().setGeometry(ref, float((i * 397) % 11000) + 37.5f, float((i * 211) % 7000) + 33.25f,
                                 float(300 + (i * 37) % 900), float(200 + (i * 53) % 300));
            design().setWords(ref, QStringLiteral("C%1").arg(i));
            design().setVisible(ref, true);
        }
    }

    QImage screen()
    {
        QCoreApplication::processEvents();
        // The readout shows numbers, not the design.
        surface->readout()->hide();
        return surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // What the window must show: a fresh render with the handles, and the
    // frames drawn one by one as a painter draws a rectangle.
    QImage expected()
    {
        QImage image = test::freshRender(*surface, prompts);
        {
            QPainter p(&image);
            p.setPen(QPen(surface->palette().color(QPalette::Highlight), 1));
            const Selection &selection = document().selection();
            for (const ControlRef &ref : selection.controls())
                if (ref != selection.framed() && design().exists(ref) && design().control(ref).visible)
                    p.drawRect(surface->pixelRectOf(ref).adjusted(-1, -1, 0, 0));
        }
        QPainter p(&image);
        for (HandleId id : allHandles) {
            SizerHandle *handle = surface->sizer()->handle(id);
            if (handle->isVisible())
                p.drawPixmap(handle->pos(), handle->grab());
        }
        return image;
    }

    void run(Action action)
    {
        QUndoStack &stack = *document().undoStack();
        switch (action) {
        case Action::SelectAll: break;
        case Action::Arrow: QTest::keyClick(surface.get(), Qt::Key_Right); break;
        case Action::ArrowUndone:
            QTest::keyClick(surface.get(), Qt::Key_Down);
            screen();
            stack.undo();
            break;
        case Action::ArrowRedone:
            QTest::keyClick(surface.get(), Qt::Key_Left, Qt::ControlModifier);
            screen();
            stack.undo();
            screen();
            stack.redo();
            break;
        case Action::ShiftArrow: QTest::keyClick(surface.get(), Qt::Key_Right, Qt::ShiftModifier); break;
        case Action::DeleteUndone:
            document().deleteSelection();
            screen();
            stack.undo();
            break;
        case Action::Dragged: test::dragHandle(*surface, HandleId::M, QPoint(37, 21)); break;
        case Action::AlignLefts: document().arrange(ArrangeCommand::AlignLefts); break;
        case Action::ClickOne: test::clickControl(*surface, design().stacking().front()); break;
        }
    }

private slots:
    void init()
    {
        prompts = FakePrompts();
        surface = std::make_unique<DesignSurface>(prompts);
        document().setDesignMode(true);
        surface->resize(900, 600);
        surface->show();
        QVERIFY(QTest::qWaitForWindowExposed(surface.get()));
    }
    void cleanup() { surface.reset(); }

    void framesFollowEveryAction_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<Action>("action");
        const std::pair<const char *, Action> actions[] = {
            {"Ctrl+A", Action::SelectAll},       {"arrow", Action::Arrow},
            {"arrow undone", Action::ArrowUndone}, {"Ctrl+arrow redone", Action::ArrowRedone},
            {"Shift+arrow", Action::ShiftArrow}, {"Delete undone", Action::DeleteUndone},
            {"dragged", Action::Dragged},        {"Align Lefts", Action::AlignLefts},
            {"a click on one", Action::ClickOne},
        };
        // More than the surface traces frame by frame, and more than an edit
        // keeps control by control.
        for (int count : {5, 700, 9000})
            for (const auto &[name, action] : actions)
                QTest::addRow("%d, %s", count, name) << count << action;
    }
    void framesFollowEveryAction()
    {
        QFETCH(int, count);
        QFETCH(Action, action);
        spread(count);
        const ControlRef top = design().stacking().back();
        test::clickControl(*surface, top);
        screen();
        document().selectAll();
        QCOMPARE(document().selection().size(), qsizetype(count));
        const QImage before = screen();
        run(action);
        QCOMPARE(screen(), expected());
        if (action != Action::SelectAll && action != Action::ClickOne && action != Action::DeleteUndone &&
            action != Action::ArrowUndone)
            QVERIFY(screen() != before); // the action did something to see
    }

    // Many frames are drawn at once, as bits: the same pixels as drawn one
    // by one, at any place of an area, cut off by its edges or not.
    void manyFramesPaintAsOneByOne_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("widest"); // of the controls, pixels
        QTest::newRow("the whole picture") << QRect(0, 0, 700, 500) << 90;
        QTest::newRow("a part away from the corner") << QRect(13, 7, 371, 250) << 90;
        QTest::newRow("a strip") << QRect(0, 130, 700, 2) << 90;
        // Edges over several words of bits, and columns as long.
        QTest::newRow("wide and tall controls") << QRect(0, 0, 700, 500) << 300;
        QTest::newRow("wide and tall controls, a part away from the corner") << QRect(63, 65, 513, 300) << 300;
    }
    void manyFramesPaintAsOneByOne()
    {
        QFETCH(QRect, area);
        QFETCH(int, widest);
        std::mt19937 random(5);
        const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        std::vector<QRect> controls;
        for (int i = 0; i < 3000; ++i)
            controls.emplace_back(between(-30, 720), between(-30, 520), between(0, widest), between(0, widest * 4 / 9));
        QPalette palette;
        palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
        QImage atOnce(700, 500, QImage::Format_RGB32);
        atOnce.fill(Qt::white);
        QImage oneByOne = atOnce;
        {
            QPainter p(&atOnce);
            paintSelectionFrames(p, controls, QRegion(area), palette);
        }
        {
            QPainter p(&oneByOne);
            for (const QRect &control : controls)
                paintSelectionFrames(p, {control}, QRegion(area), palette);
        }
        // Each frame's outline, pixel by pixel, within the area.
        QImage outlines(700, 500, QImage::Format_RGB32);
        outlines.fill(Qt::white);
        for (const QRect &control : controls) {
            const QRect f = control.adjusted(-1, -1, 1, 1);
            for (int y = f.top(); y <= f.bottom(); ++y)
                for (int x = f.left(); x <= f.right(); ++x)
                    if ((x == f.left() || x == f.right() || y == f.top() || y == f.bottom()) && area.contains(x, y))
                        outlines.setPixel(x, y, palette.color(QPalette::Highlight).rgb());
        }
        QCOMPARE(atOnce, outlines);
        QCOMPARE(oneByOne, outlines);
        QImage white(700, 500, QImage::Format_RGB32);
        white.fill(Qt::white);
        QVERIFY(atOnce != white);
    }

    // A large selection's frames are kept as one picture from a paint of
    // the whole window: a repaint of part of it shows them as they stand,
    // after whatever changed them since.
    void partRepaintsShowTheFramesAsTheyStand_data()
    {
        QTest::addColumn<QString>("change");
        for (const char *change : {"nothing", "a control moved", "a control hidden", "another control framed",
                                   "a control left out of the selection", "another highlight colour"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void partRepaintsShowTheFramesAsTheyStand()
    {
        QFETCH(QString, change);
        spread(700);
        test::clickControl(*surface, design().stacking().back());
        document().selectAll();
        surface->readout()->hide();
        QCoreApplication::processEvents();
        QImage picture(surface->size(), QImage::Format_RGB32);
        surface->render(&picture);
        // Less than half the window, which a paint of the kept picture reaches.
        const QRect part(150, 130, 360, 260);
        ControlRef inside = design().stacking().front();
        for (const ControlRef &ref : design().stacking())
            if (part.adjusted(40, 40, -40, -40).contains(surface->pixelRectOf(ref)) && ref != document().selection().framed()) {
                inside = ref;
                break;
            }
        QVERIFY(part.contains(surface->pixelRectOf(inside)));
        const DesignControl &c = design().control(inside);
        if (change == "a control moved")
            design().setGeometry(inside, c.Left + 300, c.Top - 150, c.Width, c.Height);
        else if (change == "a control hidden")
            design().setVisible(inside, false);
        else if (change == "another control framed")
            document().addToSelection({inside}, inside);
        else if (change == "a control left out of the selection")
            document().toggleSelected(inside);
        else if (change == "another highlight colour") {
            QPalette palette = surface->palette();
            palette.setColor(QPalette::Highlight, QColor(200, 30, 40));
            surface->setPalette(palette);
        }
        QCoreApplication::processEvents();
        surface->readout()->hide();
        surface->render(&picture, part.topLeft(), QRegion(part));
        QCOMPARE(picture.copy(part), expected().copy(part));
    }

    // While a large selection is dragged, its frames stay and an outline
    // of the whole selection goes with the framed control's band; the
    // release leaves neither behind.
    void aLargeSelectionDraggedShowsItsOutline()
    {
        spread(700);
        const ControlRef framed = design().stacking().back();
        test::clickControl(*surface, framed);
        document().selectAll();
        const QImage still = screen();
        QWindow *window = surface->windowHandle();
        const QPoint start = surface->sizer()->handle(HandleId::M)->pos() + QPoint(3, 3);
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        QTest::mouseMove(window, start + QPoint(10, 4));
        QTest::mouseMove(window, start + QPoint(30, 15));
        const QImage dragging = screen();
        // Away from the framed control, its band and its handles, the
        // picture changed: the outline of the whole selection.
        const QRect nearFramed = surface->pixelRectOf(framed).adjusted(-40, -40, 80, 60);
        int changedAway = 0;
        for (int y = 0; y < dragging.height(); ++y)
            for (int x = 0; x < dragging.width(); ++x)
                if (!nearFramed.contains(x, y) && dragging.pixel(x, y) != still.pixel(x, y))
                    ++changedAway;
        QVERIFY(changedAway > 100);
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(30, 15));
        QCOMPARE(screen(), expected());
        // Escape during the drag takes the outline away with the band.
        const QImage moved = screen();
        const QPoint again = surface->sizer()->handle(HandleId::M)->pos() + QPoint(3, 3);
        QTest::mousePress(window, Qt::LeftButton, {}, again);
        QTest::mouseMove(window, again + QPoint(10, 4));
        QTest::mouseMove(window, again + QPoint(40, 25));
        QVERIFY(screen() != moved);
        QTest::keyClick(surface.get(), Qt::Key_Escape);
        QTest::mouseRelease(window, Qt::LeftButton, {}, again + QPoint(40, 25));
        QCOMPARE(screen(), moved);
    }
};

QTEST_MAIN(WholeSelectionTest)
#include "WholeSelectionTest.moc"
