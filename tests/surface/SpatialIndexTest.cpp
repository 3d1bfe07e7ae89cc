#include "widgets/PixelMapping.h"
#include "surface/SpatialIndex.h"

#include <QtTest>
#include <algorithm>
#include <optional>
#include <tuple>
#include <random>

using namespace vantrel;

namespace {

const TwipScale scale; // 15 twips a pixel
const QSize surface(300, 200);

// What the index must give, worked out the long way from the design.
struct Truth {
    const Design &design;

    QRect pixels(ControlRef ref) const
    {
        const DesignControl &c = design.control(ref);
        return c.visible ? pixelRectOf(c, scale) : QRect();
    }
    std::optional<ControlRef> topmostAt(const QPoint &p) const
    {
        const auto &stacking = design.stacking();
        for (auto it = stacking.rbegin(); it != stacking.rend(); ++it)
            if (pixels(*it).contains(p))
                return *it;
        return std::nullopt;
    }
    std::vector<ControlRef> meeting(const QRect &area) const
    {
        std::vector<ControlRef> found;
        const auto &stacking = design.stacking();
        for (auto it = stacking.rbegin(); it != stacking.rend(); ++it)
            if (pixels(*it).intersects(area))
                found.push_back(*it);
        return found;
    }
    // The controls of which some pixel of the area shows, bottom first, and
    // the pixels no control covers.
    std::pair<std::vector<ControlRef>, QRegion> shownWithin(const QRect &area) const
    {
        std::vector<int> owner(size_t(area.width()) * size_t(area.height()), -1);
        const auto &stacking = design.stacking();
        for (size_t i = 0; i < stacking.size(); ++i) {
            const QRect r = pixels(stacking[i]) & area;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    owner[size_t(y - area.top()) * size_t(area.width()) + size_t(x - area.left())] = int(i);
        }
        std::vector<int> shown;
        QRegion bare;
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x) {
                const int i = owner[size_t(y) * size_t(area.width()) + size_t(x)];
                if (i < 0)
                    bare += QRect(area.left() + x, area.top() + y, 1, 1);
                else
                    shown.push_back(i);
            }
        }
        std::sort(shown.begin(), shown.end());
        shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
        std::vector<ControlRef> refs;
        for (int i : shown)
            refs.push_back(stacking[size_t(i)]);
        return {refs, bare};
    }
};

} // namespace

// The index against the design walked the long way, through every kind of
// change the design makes, with controls on, across and beyond the cells.
class SpatialIndexTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Design> design;
    std::unique_ptr<SpatialIndex> index;
    std::mt19937 random{7};

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    ControlRef anyControl()
    {
        const auto &stacking = design->stacking();
        return stacking[size_t(between(0, int(stacking.size()) - 1))];
    }

    void placeAtRandom(ControlRef ref)
    {
        // From well left of and above the surface to well beyond it, some of
        // no width or height, some far larger than a cell.
        const bool large = between(0, 9) == 0;
        design->setGeometry(ref, float(between(-1500, 6000)), float(between(-1500, 4000)),
                            float(between(0, large ? 4000 : 1500)), float(between(0, large ? 2500 : 600)));
    }

    void createControls(int count)
    {
        for (int i = 0; i < count; ++i) {
            const ControlRef ref = *design->createElement(allControlKinds[size_t(i) % allControlKinds.size()]);
            placeAtRandom(ref);
            design->setVisible(ref, between(0, 4) != 0);
        }
    }

    void verifyCover(const QRect &area)
    {
        const Truth truth{*design};
        const SpatialIndex::Cover cover = index->coverOf(area);
        const auto [shown, bare] = truth.shownWithin(area);
        std::vector<ControlRef> coverRefs;
        for (const SpatialIndex::Shown &s : cover.shown) {
            QCOMPARE(s.pixels, truth.pixels(s.ref));
            coverRefs.push_back(s.ref);
        }
        QCOMPARE(coverRefs, shown);
        QRegion bareCover;
        for (const QRect &r : cover.bare) {
            QVERIFY(area.contains(r));
            bareCover += r;
        }
        QVERIFY2((bare - bareCover).isEmpty(), "some bare pixels are left out");
    }

    // The controls of every third slot marked, as a selection marks them:
    // those that meet the area, found in any order.
    void verifyMarked(const QRect &area)
    {
        const Truth truth{*design};
        SlotMarks marked(size_t(Design::slotCount));
        for (const ControlRef &ref : design->stacking())
            if (Design::slotOf(ref) % 3 == 0)
                marked.mark(size_t(Design::slotOf(ref)));
        const auto bySlot = [](const ControlRef &a, const ControlRef &b) { return Design::slotOf(a) < Design::slotOf(b); };
        std::vector<ControlRef> markedTruth;
        for (const ControlRef &ref : truth.meeting(area))
            if (marked.contains(size_t(Design::slotOf(ref))))
                markedTruth.push_back(ref);
        std::vector<ControlRef> markedFound;
        for (const SpatialIndex::Shown &s : index->markedMeeting(area, marked)) {
            QCOMPARE(s.pixels, truth.pixels(s.ref));
            markedFound.push_back(s.ref);
        }
        std::sort(markedTruth.begin(), markedTruth.end(), bySlot);
        std::sort(markedFound.begin(), markedFound.end(), bySlot);
        QCOMPARE(markedFound, markedTruth);
        // The pixels alone, with none or one of them left out, into a list
        // that held something before: what a repaint of the frames draws.
        const auto byPlace = [](const QRect &a, const QRect &b) {
            return std::tuple(a.left(), a.top(), a.right(), a.bottom()) < std::tuple(b.left(), b.top(), b.right(), b.bottom());
        };
        std::vector<std::optional<ControlRef>> excepted{std::nullopt};
        if (!markedTruth.empty())
            excepted.push_back(markedTruth[markedTruth.size() / 2]);
        for (const std::optional<ControlRef> &except : excepted) {
            std::vector<QRect> expected;
            for (const ControlRef &ref : markedTruth)
                if (ref != except)
                    expected.push_back(truth.pixels(ref));
            std::vector<QRect> pixels{QRect(1, 2, 3, 4), QRect(5, 6, 7, 8)};
            index->markedPixelsMeeting(area, marked, except, pixels);
            std::sort(expected.begin(), expected.end(), byPlace);
            std::sort(pixels.begin(), pixels.end(), byPlace);
            QCOMPARE(pixels, expected);
        }
    }

    void verifyAgainstTheDesign()
    {
        const Truth truth{*design};
        for (int y = -20; y < surface.height() + 20; y += 7)
            for (int x = -20; x < surface.width() + 20; x += 5)
                QCOMPARE(index->topmostAt(QPoint(x, y)), truth.topmostAt(QPoint(x, y)));
        const QList<QRect> areas{QRect(0, 0, 300, 200), QRect(17, 23, 90, 70),  QRect(63, 63, 2, 2),
                                 QRect(-50, -50, 60, 60), QRect(250, 150, 200, 200), QRect(128, 0, 1, 200)};
        for (const QRect &area : areas) {
            QCOMPARE(index->meeting(area), truth.meeting(area));
            verifyMarked(area);
            verifyCover(area & QRect(QPoint(0, 0), surface));
        }
        for (const ControlRef &ref : design->stacking())
            QCOMPARE(index->rectOf(ref), truth.pixels(ref));
    }

private slots:
    void init()
    {
        design = std::make_unique<Design>();
        index = std::make_unique<SpatialIndex>(*design);
        index->setScale(scale);
        index->coverAtLeast(surface);
        connect(design.get(), &Design::controlsChanged, this,
                [this](const ControlChanges &changes) { index->update(changes); });
        connect(design.get(), &Design::stateReplaced, this, [this] { index->invalidate(); });
    }

    void followsEveryKindOfChange_data()
    {
        QTest::addColumn<int>("controls");
        QTest::newRow("a few") << 40;
        QTest::newRow("many to a cell") << 600;
    }
    void followsEveryKindOfChange()
    {
        QFETCH(int, controls);
        createControls(controls);
        verifyAgainstTheDesign();
        for (int round = 0; round < 60; ++round) {
            switch (round % 6) {
            case 0: placeAtRandom(anyControl()); break;
            case 1: design->setVisible(anyControl(), between(0, 1) == 1); break;
            case 2: design->bringToFront(anyControl()); break;
            case 3: {
                // One control moved to another place of the stacking order.
                std::vector<ControlRef> order = design->stacking();
                const ControlRef moved = order[size_t(between(0, int(order.size()) - 1))];
                order.erase(std::find(order.begin(), order.end(), moved));
                order.insert(order.begin() + between(0, int(order.size())), moved);
                design->setStacking(order, {moved});
                break;
            }
            case 4: {
                // Undoing an add: the last element of a pool goes, hidden first.
                const ControlKind kind = allControlKinds[size_t(between(0, 5))];
                const ControlRef last{kind, design->counter(kind)};
                if (last.index > 0) {
                    const Design::Batch batch(*design);
                    design->setVisible(last, false);
                    design->removeLastElement(kind);
                }
                break;
            }
            case 5: {
                // Many writes in one batch.
                const Design::Batch batch(*design);
                for (int i = 0; i < 30; ++i)
                    placeAtRandom(anyControl());
                break;
            }
            }
            verifyAgainstTheDesign();
        }
    }

    // A batch that changes most controls has the index built anew; the
    // result is the same.
    void largeBatchesAndWholeNewDesigns()
    {
        createControls(300);
        index->coverOf(QRect(QPoint(0, 0), surface)); // built
        {
            const Design::Batch batch(*design);
            for (const ControlRef &ref : design->stacking())
                placeAtRandom(ref);
        }
        verifyAgainstTheDesign();
        Design other;
        for (int i = 0; i < 50; ++i) {
            const ControlRef ref = *other.createElement(ControlKind::Button);
            other.setGeometry(ref, float(i * 90), float(i * 45), 1335, 375);
            other.setVisible(ref, true);
        }
        design->replaceState(other.state());
        verifyAgainstTheDesign();
    }

    // Right after the index is made out of date, the cover of a large area
    // and the marked controls there are the same as once it is up to date.
    void coverBeforeTheCellsAreBuilt_data()
    {
        QTest::addColumn<int>("controls");
        QTest::addColumn<bool>("stacked");
        QTest::newRow("spread") << 600 << false;
        QTest::newRow("stacked where the add command puts them") << 600 << true;
    }
    void coverBeforeTheCellsAreBuilt()
    {
        QFETCH(int, controls);
        QFETCH(bool, stacked);
        createControls(controls);
        if (stacked) {
            for (const ControlRef &ref : design->stacking()) {
                const KindInfo &info = kindInfo(ref.kind);
                design->setGeometry(ref, (4500 - info.templateWidth) / 2, (3000 - info.templateHeight) / 2,
                                    info.templateWidth, info.templateHeight);
            }
        }
        const QList<QRect> areas{QRect(QPoint(0, 0), surface), QRect(10, 10, 250, 150), QRect(0, 0, 300, 101)};
        for (const QRect &area : areas) {
            index->invalidate();
            verifyCover(area); // walked
            verifyMarked(area);
            index->topmostAt(QPoint(0, 0));
            verifyCover(area); // from the cells
            verifyMarked(area);
        }
    }

    // Every control moved by one offset of twips, in one batch, as an arrow
    // key, the drag of a whole selection and their undo move them: each
    // control rounds to its own pixels, a pixel apart from the others at
    // times. The cells follow such moves without being built anew, and
    // answer every question as the design does.
    void followsMovesOfEverything_data()
    {
        QTest::addColumn<int>("controls");
        QTest::addColumn<QList<QPointF>>("offsets");
        QTest::newRow("whole pixels") << 600 << QList<QPointF>{{15, 0}, {0, -15}, {-120, 45}, {120, -30}};
        QTest::newRow("fractions of a pixel, there and back")
            << 600 << QList<QPointF>{{7.5, 0}, {-7.5, 0}, {0.25, -3.75}, {13, 11}, {-13.25, -7.25}, {1, 1}};
        QTest::newRow("many small steps one way") << 800 << QList<QPointF>(40, QPointF(-17.5, 9.25));
        QTest::newRow("grid lines, many to a cell") << 1500 << QList<QPointF>{{-90, 0}, {-45, 0}, {0, 60}, {210, -75}};
    }
    void followsMovesOfEverything()
    {
        QFETCH(int, controls);
        QFETCH(QList<QPointF>, offsets);
        createControls(controls);
        verifyAgainstTheDesign();
        QVERIFY(index->isBuilt());
        for (const QPointF &offset : offsets) {
            {
                const Design::Batch batch(*design);
                for (const ControlRef &ref : design->stacking()) {
                    const DesignControl &c = design->control(ref);
                    design->setGeometry(ref, float(c.Left + offset.x()), float(c.Top + offset.y()), c.Width, c.Height);
                }
            }
            QVERIFY2(index->isBuilt(), "the move of everything had the cells built anew");
            verifyAgainstTheDesign();
        }
    }

    // A stack of controls wholly hidden under another stack of the same
    // pixels, until a move of everything rounds the hidden ones a pixel
    // further: they show there, though what each part of a cell's stack
    // covered was known before the move.
    void moveOfEverythingUncoversControlsAPixelApart_data()
    {
        QTest::addColumn<int>("perStack");
        QTest::newRow("a chunk each") << 128;
        QTest::newRow("more than there are cells") << 256;
    }
    void moveOfEverythingUncoversControlsAPixelApart()
    {
        QFETCH(int, perStack);
        const auto stackOf = [this](int count, float left) {
            for (int i = 0; i < count; ++i) {
                const ControlRef ref = *design->createElement(ControlKind::Label);
                design->setGeometry(ref, left, 0, 300, 300);
                design->setVisible(ref, true);
            }
        };
        stackOf(perStack, 22); // pixels 1 to 20, and 2 to 21 four twips further right
        stackOf(perStack, 15); // pixels 1 to 20 before and after
        verifyAgainstTheDesign();
        {
            // Top first, as an undo writes them.
            const Design::Batch batch(*design);
            const std::vector<ControlRef> order = design->stacking();
            for (auto it = order.rbegin(); it != order.rend(); ++it)
                design->setLeft(*it, design->control(*it).Left + 4);
        }
        QVERIFY(index->isBuilt());
        QCOMPARE(index->topmostAt(QPoint(21, 5)), std::optional<ControlRef>(design->stacking()[size_t(perStack) - 1]));
        verifyAgainstTheDesign();
    }

    // Moves of everything the cells cannot follow as they stand: too far,
    // with some controls left where they are, or with the stacking order
    // changed on the way. The answers are the same all the same.
    void movesOfEverythingThatNeedAnotherBuild_data()
    {
        QTest::addColumn<QString>("move");
        QTest::newRow("far beyond the window") << "far";
        QTest::newRow("all but one") << "all but one";
        QTest::newRow("brought to front within the move") << "restacked";
        QTest::newRow("one hidden and one shown within the move") << "shown and hidden";
        QTest::newRow("everything wider, as Shift+Right makes it") << "wider";
    }
    void movesOfEverythingThatNeedAnotherBuild()
    {
        QFETCH(QString, move);
        createControls(600);
        verifyAgainstTheDesign();
        {
            const Design::Batch batch(*design);
            const std::vector<ControlRef> order = design->stacking();
            const QPointF offset = move == "far" ? QPointF(-6000, 4500) : QPointF(22.5, -7.5);
            for (size_t i = move == "all but one" ? 1 : 0; i < order.size(); ++i) {
                const DesignControl &c = design->control(order[i]);
                if (move == "wider")
                    design->setWidth(order[i], c.Width + 1200);
                else
                    design->setGeometry(order[i], float(c.Left + offset.x()), float(c.Top + offset.y()), c.Width,
                                        c.Height);
            }
            if (move == "restacked")
                design->bringToFront(order[order.size() / 2]);
            if (move == "shown and hidden") {
                for (const ControlRef &ref : order)
                    if (!design->control(ref).visible) {
                        design->setVisible(ref, true);
                        break;
                    }
                design->setVisible(order[3], false);
            }
        }
        verifyAgainstTheDesign();
        // And a move of everything after that one is followed again.
        {
            const Design::Batch batch(*design);
            for (const ControlRef &ref : design->stacking()) {
                const DesignControl &c = design->control(ref);
                design->setGeometry(ref, c.Left - 30.5f, c.Top + 3.0f, c.Width, c.Height);
            }
        }
        verifyAgainstTheDesign();
    }

    // Cells as large as the window grows: nothing beyond the first cells'
    // area is lost.
    // A row of thousands of controls of one height, as Align Tops leaves
    // them, covers a band of its cells and leaves the rest of them bare: a
    // cover stops where nothing of a cell reaches the pixels still open.
    // Whatever then reaches into those pixels, below the row in the same
    // cells, shows there.
    void rowsOfControlsLeaveTheRestOfTheirCellsBare_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("the bottom control moved out of the row") << "move the bottom one";
        QTest::newRow("a hidden control shown beside the row") << "show one";
        QTest::newRow("everything moved, the bottom one further") << "move everything";
        QTest::newRow("the bottom control made taller") << "taller";
    }
    void rowsOfControlsLeaveTheRestOfTheirCellsBare()
    {
        QFETCH(QString, change);
        for (int i = 0; i < 4000; ++i) {
            const ControlRef ref = *design->createElement(allControlKinds[size_t(i) % allControlKinds.size()]);
            design->setGeometry(ref, float(between(-300, 4500)), 1200, 900, 300);
            design->setVisible(ref, i != 1);
        }
        verifyAgainstTheDesign();
        const ControlRef bottom = design->stacking().front();
        const DesignControl &c = design->control(bottom);
        if (change == "move the bottom one") {
            design->setGeometry(bottom, c.Left, 1575, c.Width, c.Height);
        } else if (change == "show one") {
            const ControlRef hidden = design->stacking()[1];
            design->setGeometry(hidden, 2000, 1575, 900, 300);
            design->setVisible(hidden, true);
        } else if (change == "taller") {
            design->setGeometry(bottom, c.Left, c.Top, c.Width, 1800);
        } else {
            const Design::Batch batch(*design);
            for (const ControlRef &ref : design->stacking()) {
                const DesignControl &d = design->control(ref);
                design->setGeometry(ref, d.Left + 30, d.Top + (ref == bottom ? 330 : 15), d.Width, d.Height);
            }
        }
        verifyAgainstTheDesign();
        verifyCover(QRect(QPoint(0, 0), surface));
    }

    void growingCoverKeepsEverything()
    {
        createControls(200);
        verifyAgainstTheDesign();
        index->coverAtLeast(QSize(2000, 1500));
        verifyAgainstTheDesign();
    }
};

QTEST_MAIN(SpatialIndexTest)
#include "SpatialIndexTest.moc"
