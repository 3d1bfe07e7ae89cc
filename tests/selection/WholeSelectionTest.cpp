#include "support/FakePrompts.h"
#include "support/SurfaceMouse.h"
#include "support/SurfaceRender.h"
#include "surface/DesignSurface.h"
#include "surface/PositionReadout.h"
#include "surface/SelectionOverlay.h"

#include <QPainter>
#include <QUndoStack>
#include <QtTest>
#include <functional>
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
Q_DECLARE_METATYPE(std::vector<QRect>)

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
            const QColor colour = surface->palette().color(QPalette::Highlight);
            const Selection &selection = document().selection();
            // Edge by edge: a painter's rectangle cut by the picture's left
            // edge can leave out its far corner.
            for (const ControlRef &ref : selection.controls())
                if (ref != selection.framed() && design().exists(ref) && design().control(ref).visible) {
                    const QRect frame = surface->pixelRectOf(ref).adjusted(-1, -1, 1, 1);
                    p.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), colour);
                    p.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), colour);
                    p.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), colour);
                    p.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), colour);
                }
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

    // A large selection's frames are kept as one picture once parts of the
    // window are repainted one after another: each such repaint shows them
    // as they stand, after whatever changed them since.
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
        // Less than half the window, and the outline of nearly all of it,
        // as a dragged selection's outline repaints it.
        const QRect part(150, 130, 360, 260);
        const QRect nearlyAll = surface->rect().adjusted(5, 5, -5, -5);
        surface->render(&picture, QPoint(), QRegion(nearlyAll).subtracted(nearlyAll.adjusted(2, 2, -2, -2)));
        surface->render(&picture, part.topLeft(), QRegion(part));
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
        for (int time = 0; time < 3; ++time) {
            picture.fill(Qt::black);
            surface->render(&picture, part.topLeft(), QRegion(part));
            QCOMPARE(picture.copy(part), expected().copy(part));
        }
    }

    // Many frames at once, against each frame's outline pixel by pixel: at
    // every place of a word of bits across and down, crossing into the next
    // word or not, cut by the area repainted or by the picture's edges, of
    // controls with no width or no height, few frames over one another and
    // many apart, and a repainted area of more than one rectangle.
    void framesAtEveryPlacePaintAsTheirOutlines_data()
    {
        QTest::addColumn<std::vector<QRect>>("controls");
        QTest::addColumn<QRegion>("clip");
        const QRegion whole(0, 0, 700, 500);
        std::vector<QRect> everyPlace;
        for (int i = 0; i < 1300; ++i)
            everyPlace.emplace_back(i % 131 - 1 + 131 * (i / 131 % 5), (i * 7) % 440, i % 67, (i / 7) % 69);
        QTest::newRow("every place in a word, every length up to one word and more") << everyPlace << whole;
        std::vector<QRect> longer;
        for (int i = 0; i < 1300; ++i)
            longer.emplace_back(i % 131 - 1 + 131 * (i / 131 % 3), (i * 7) % 300, 60 + i % 141, 60 + (i / 7) % 139);
        QTest::newRow("every place in a word, lengths of one word to three") << longer << whole;
        QTest::newRow("lengths of one word to three, cut by the edges of an area")
            << longer << QRegion(37, 29, 301, 203);
        std::vector<QRect> downwards;
        for (int i = 0; i < 1300; ++i)
            downwards.emplace_back((i * 7) % 640, i % 131 - 1 + 131 * (i / 131 % 3), (i / 7) % 69, i % 67);
        QTest::newRow("every place down a column of words") << downwards << whole;
        QTest::newRow("cut by the edges of an area away from the corner")
            << everyPlace << QRegion(37, 29, 301, 203);
        QTest::newRow("an area 64 pixels wide, frames to its right edge")
            << everyPlace << QRegion(64, 0, 64, 500);
        QTest::newRow("an area of two rectangles apart")
            << everyPlace << (QRegion(5, 5, 200, 100) + QRegion(300, 250, 150, 200));
        std::vector<QRect> beyond;
        for (int i = 0; i < 800; ++i)
            beyond.emplace_back(-40 + (i * 13) % 790, -30 + (i * 29) % 570, (i * 5) % 90, (i * 3) % 45);
        QTest::newRow("cut by the picture's edges") << beyond << whole;
        std::vector<QRect> flat;
        for (int i = 0; i < 900; ++i)
            flat.emplace_back((i * 37) % 700, (i * 53) % 500, i % 3 == 0 ? 0 : i % 40, i % 3 == 1 ? 0 : i % 25);
        QTest::newRow("controls without width or height") << flat << whole;
        // A frame one pixel wide or high, and frames of rectangles turned
        // inside out, which have no outline to paint.
        std::vector<QRect> thin;
        for (int i = 0; i < 900; ++i)
            thin.emplace_back((i * 37) % 700, (i * 53) % 500, i % 4 == 0 ? -1 : i % 4 == 1 ? -7 - i % 50 : i % 30,
                              i % 4 == 2 ? -1 : i % 4 == 3 ? -3 - i % 70 : i % 20);
        QTest::newRow("frames one pixel thin and rectangles inside out") << thin << whole;
        std::vector<QRect> apart;
        for (int i = 0; i < 2500; ++i)
            apart.emplace_back((i * 53) % 697, (i * 31) % 497, 1 + i % 4, 1 + i % 3);
        QTest::newRow("many small frames apart") << apart << whole;
        std::vector<QRect> overOneAnother;
        std::mt19937 random(11);
        for (int i = 0; i < 40000; ++i)
            overOneAnother.emplace_back(int(random() % 700) - 30, int(random() % 500) - 10, 60, 20);
        QTest::newRow("a great many over one another") << overOneAnother << whole;
        // Many frames at a few places make few runs of pixels: painted as
        // rectangles, which the frames apart are not.
        std::vector<QRect> fewPlaces;
        for (int i = 0; i < 600; ++i) {
            const int k = i % 40;
            fewPlaces.emplace_back((k * 61) % 660 - 1 + k % 3, (k * 37) % 470, (k * 23) % 130, (k * 11) % 45);
        }
        QTest::newRow("many at a few places") << fewPlaces << whole;
        QTest::newRow("many at a few places, an area 640 pixels wide") << fewPlaces << QRegion(0, 0, 640, 500);
        QTest::newRow("many at a few places, an area of two rectangles apart")
            << fewPlaces << (QRegion(5, 5, 200, 100) + QRegion(300, 250, 150, 200));
        QTest::newRow("a great many over one another, an area away from the corner")
            << overOneAnother << QRegion(100, 77, 433, 299);
    }
    void framesAtEveryPlacePaintAsTheirOutlines()
    {
        QFETCH(std::vector<QRect>, controls);
        QFETCH(QRegion, clip);
        QPalette palette;
        palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
        const QRgb ink = palette.color(QPalette::Highlight).rgb();
        QImage painted(700, 500, QImage::Format_RGB32);
        painted.fill(Qt::white);
        QImage outlines = painted;
        {
            QPainter p(&painted);
            paintSelectionFrames(p, controls, clip, palette);
        }
        for (const QRect &control : controls) {
            const QRect f = control.adjusted(-1, -1, 1, 1);
            for (int y = f.top(); y <= f.bottom(); ++y)
                for (int x = f.left(); x <= f.right(); ++x)
                    if ((x == f.left() || x == f.right() || y == f.top() || y == f.bottom()) && clip.contains(QPoint(x, y)) &&
                        outlines.rect().contains(x, y))
                        outlines.setPixel(x, y, ink);
        }
        QCOMPARE(painted, outlines);
    }

    // A painter whose pixels are not the picture's (a high-density screen,
    // a scaled painter) draws each frame as a rectangle of a one-pixel pen,
    // however many there are.
    void framesOfAScaledPainterAreDrawnRectangles_data()
    {
        QTest::addColumn<qreal>("pixelRatio");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("twice the pixels") << 2.0 << 1.0;
        QTest::newRow("one and a half the pixels") << 1.5 << 1.0;
        QTest::newRow("a painter scaled twice") << 1.0 << 2.0;
    }
    void framesOfAScaledPainterAreDrawnRectangles()
    {
        QFETCH(qreal, pixelRatio);
        QFETCH(qreal, scale);
        std::vector<QRect> controls;
        for (int i = 0; i < 1500; ++i)
            controls.emplace_back((i * 37) % 330, (i * 53) % 230, 5 + i % 40, 3 + i % 20);
        QPalette palette;
        palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
        QImage painted(int(700 * pixelRatio), int(500 * pixelRatio), QImage::Format_RGB32);
        painted.setDevicePixelRatio(pixelRatio);
        painted.fill(Qt::white);
        QImage drawn = painted;
        const QRegion clip(0, 0, 700, 500);
        {
            QPainter p(&painted);
            p.scale(scale, scale);
            paintSelectionFrames(p, controls, clip, palette);
        }
        {
            QPainter p(&drawn);
            p.scale(scale, scale);
            p.setClipRegion(clip);
            p.setPen(QPen(palette.color(QPalette::Highlight), 1));
            for (const QRect &control : controls)
                p.drawRect(control.adjusted(-1, -1, 0, 0));
        }
        QCOMPARE(painted, drawn);
    }

    // Every control on whole pixels of the grid, so that an arrow, a drag and
    // their undo move every one by the same pixels: the window shows what a
    // fresh render does after each, also where controls come into view,
    // where the grid ends, and where something else changed with the move
    // or was still to be drawn.
    void movesOfEverythingShowAsDrawnAnew_data()
    {
        QTest::addColumn<QString>("how");
        for (const char *how : {"arrows", "arrows undone and redone", "dragged", "into view from beyond the edges",
                                "a window wider than the grid", "a pixel at a time", "words changed with the move",
                                "words changed just before the move", "a control painted in place"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void movesOfEverythingShowAsDrawnAnew()
    {
        QFETCH(QString, how);
        if (how == "a window wider than the grid")
            surface->resize(1940, 600); // wider than the screen, and so than the grid, but kept whole
        const bool beyond = how == "into view from beyond the edges";
        const ControlKind kinds[] = {ControlKind::Label, ControlKind::TextBox, ControlKind::CheckBox,
                                     ControlKind::OptionButton, ControlKind::Button};
        for (int i = 0; i < 2000; ++i) {
            const ControlRef ref = *design().createElement(kinds[i % 5]);
            // Whole steps of the grid (90 twips, 6 pixels).
            const int columns = beyond ? 166 : 146;
            const float left = float((i * 7) % columns * 90 - (beyond ? 900 : 0));
            const float top = float((i * 13) % (beyond ? 110 : 97) * 90 - (beyond ? 450 : 0));
            design().setGeometry(ref, left, top, float(300 + (i * 37) % 40 * 15), float(150 + (i * 53) % 20 * 15));
            design().setWords(ref, QStringLiteral("C%1").arg(i));
            design().setVisible(ref, true);
        }
        // The two top controls, the top one framed, large enough to show their words whole.
        const ControlRef shownWhole = design().stacking()[design().stacking().size() - 2];
        design().setGeometry(shownWhole, 4860, 4860, 2400, 300);
        design().setGeometry(design().stacking().back(), 2430, 2430, 2400, 600);
        if (how == "a control painted in place") {
            const ControlRef wide = design().stacking()[1000];
            design().setGeometry(wide, 90, 1170, 16500, 600);
        }
        test::clickControl(*surface, design().stacking().back());
        document().selectAll();
        QCOMPARE(screen(), expected());
        QUndoStack &stack = *document().undoStack();
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(surface.get(), key, modifiers);
        };
        const QImage before = screen();
        std::vector<std::function<void()>> steps;
        if (how == "arrows undone and redone") {
            steps = {[&] { press(Qt::Key_Right); }, [&] { press(Qt::Key_Down); }, [&] { stack.undo(); },
                     [&] { stack.undo(); }, [&] { stack.redo(); }};
        } else if (how == "dragged") {
            steps = {[&] { test::dragHandle(*surface, HandleId::M, QPoint(37, 21)); },
                     [&] { test::dragHandle(*surface, HandleId::M, QPoint(-50, -9)); }};
        } else if (how == "a pixel at a time") {
            steps = {[&] { press(Qt::Key_Right, Qt::ControlModifier); }, [&] { press(Qt::Key_Up, Qt::ControlModifier); }};
        } else if (how == "words changed with the move") {
            steps = {[&] {
                const Design::Batch batch(design());
                for (const ControlRef &ref : design().stacking()) {
                    const DesignControl &c = design().control(ref);
                    design().setGeometry(ref, c.Left + 180, c.Top, c.Width, c.Height);
                }
                design().setWords(shownWhole, QStringLiteral("changed"));
            }};
        } else if (how == "words changed just before the move") {
            steps = {[&] {
                // Its new words drawn only at the next paint, by when it has
                // moved further than its height: six presses heard as one change.
                design().setWords(shownWhole, QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));
                const Design::Batch batch(design());
                for (int i = 0; i < 6; ++i)
                    press(Qt::Key_Down);
            }};
        } else {
            steps = {[&] { press(Qt::Key_Right); }, [&] { press(Qt::Key_Right); }, [&] { press(Qt::Key_Down); },
                     [&] { press(Qt::Key_Left); }, [&] { press(Qt::Key_Up); }, [&] { press(Qt::Key_Up); }};
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i]();
            QVERIFY2(screen() == expected(), qPrintable(QStringLiteral("after step %1").arg(i + 1)));
        }
        QVERIFY(screen() != before);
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
