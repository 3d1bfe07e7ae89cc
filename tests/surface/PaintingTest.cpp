/*
 * Checks how the surface paints controls. init gives each test a fresh, shown 600 by 400 surface;
 * place puts controls straight into its design, in twips. Tests compare rendered images: against a
 * surface with no controls, against freshRender, or before and after a change of words, with
 * differenceWithin narrowing the compare to an area such as an edit box's scroll-bar strips. The
 * last test records one paintDesignControl call into a QPicture to bound the drawing made for a
 * huge caption.
 */
#include "support/FakePrompts.h"
#include "support/SurfaceRender.h"
#include "surface/ControlPainter.h"
#include "surface/DesignSurface.h"

#include <QPainter>
#include <QPicture>
#include <QStyle>
#include <QtTest>

using namespace vantrel;
using vantrel::test::FakePrompts;

namespace {

// Fields in the order of a brace list, so {left, top, width, height} rows read as geometry.
struct Box {
    float left, top, width, height; // twips
};

// Where two pictures differ within an area, or an empty rect.
QRect differenceWithin(const QImage &a, const QImage &b, const QRect &area)
{
    // A null rect united with a 1x1 rect gives that rect, so found stays null when no pixel
    // differs and otherwise grows to the bounding box of the differing pixels.
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                found |= QRect(x, y, 1, 1);
    // Only the bounding box: pixels differing at (3,4) and (10,6) give QRect(3,4,8,3), gaps
    // included.
    return found;
}

} // namespace

// Lets QFETCH read a Box column.
Q_DECLARE_METATYPE(Box)

class PaintingTest : public QObject {
    Q_OBJECT

    FakePrompts prompts;
    // Made in init and destroyed in cleanup, so no test sees another's controls.
    std::unique_ptr<DesignSurface> surface;

    // The result of createElement is used without a check; numbers follow creation order, so the
    // fourth edit box placed is index 4.
    ControlRef place(ControlKind kind, const Box &box, const QString &words)
    {
        Design &design = surface->document().design();
        const ControlRef ref = *design.createElement(kind);
        design.setGeometry(ref, box.left, box.top, box.width, box.height);
        design.setWords(ref, words);
        design.setVisible(ref, true);
        return ref;
    }

    // An unshown surface of the same size with no controls: the reference for every pixel outside
    // the controls.
    QImage bareGrid()
    {
        DesignSurface empty(prompts);
        empty.resize(surface->size());
        return empty.renderedImage();
    }

    // An edit box's scroll bar strips, frame included: the right one down to
    // the horizontal bar, the bottom one up to the vertical bar.
    QRect verticalBarStrip(const QRect &r) const
    {
        // The extra 2 covers the frame. With an extent of 16, e is 18, and for r =
        // QRect(0,0,100,60) the strip is x 82 to 99, y 0 to 41.
        const int e = surface->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
        return QRect(QPoint(r.right() - e + 1, r.top()), QPoint(r.right(), r.bottom() - e));
    }
    QRect horizontalBarStrip(const QRect &r) const
    {
        const int e = surface->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
        // For the same r the strip is x 0 to 81, y 42 to 59; the corner square where the bars meet
        // belongs to neither strip.
        return QRect(QPoint(r.left(), r.bottom() - e + 1), QPoint(r.right() - e, r.bottom()));
    }

private slots:
    void init()
    {
        prompts = FakePrompts();
        surface = std::make_unique<DesignSurface>(prompts);
        surface->resize(600, 400);
        surface->show();
        // Painting is compared only once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(surface.get()));
    }
    void cleanup() { surface.reset(); }

    void editBoxesPaintOnlyWithinTheirRects()
    {
        const QList<Box> boxes{
            {75, 90, 2535, 915},      // near the top-left corner
            {3000, 300, 1000, 300},   // small
            {4500, 300, 300, 150},    // too small for any scroll bar
            {300, 2000, 2535, 915},   // text that overflows both ways
            {3300, 1500, 4000, 3000}, // large
        };
        for (const Box &box : boxes)
            place(ControlKind::EditBox, box, "Edit1\r\n");
        // Index 4 is the fourth box placed, the one with room for text to overflow both ways.
        surface->document().design().setWords({ControlKind::EditBox, 4},
                                   "A first line far too long for the box\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7");
        // An empty string means no pixel outside the controls differs from the bare grid.
        QCOMPARE(test::drawnOutsideTheControls(*surface, surface->renderedImage(), bareGrid()), QString());
    }

    void smallEditBoxShowsItsText()
    {
        // Empty words first, so the reference image shows the bare box.
        const ControlRef ref = place(ControlKind::EditBox, {1500, 1500, 1000, 300}, "");
        const QImage empty = surface->renderedImage();
        surface->document().design().setWords(ref, "Edit1\r\n");
        const QRect r = surface->pixelRectOf(ref);
        const QRect text = differenceWithin(empty, surface->renderedImage(), r);
        // At least 6 rows of pixels must change, and all inside the box.
        QVERIFY2(text.height() >= 6, "no text shows in the box");
        QVERIFY(r.contains(text));
    }

    // Compared with a text that fits, one that overflows one way changes that
    // way's scroll bar and leaves the other as it was.
    void overflowingTextMovesItsSlider_data()
    {
        QTest::addColumn<QString>("fitting");
        QTest::addColumn<QString>("overflowing");
        QTest::addColumn<bool>("downwards");
        const QString line = "a\r\n";
        // Rows pair a fit with an overflow and a smaller with a larger overflow, so the slider's
        // position is checked, not just its presence.
        QTest::newRow("lines below the box") << "a" << line.repeated(8) << true;
        QTest::newRow("more lines below the box") << line.repeated(8) << line.repeated(12) << true;
        QTest::newRow("a line past the right edge") << "a" << "a" + QString(20, 'm') << false;
        QTest::newRow("a line further past the right edge") << "a" + QString(20, 'm') << "a" + QString(30, 'm')
                                                            << false;
    }
    void overflowingTextMovesItsSlider()
    {
        QFETCH(QString, fitting);
        QFETCH(QString, overflowing);
        QFETCH(bool, downwards);
        const ControlRef ref = place(ControlKind::EditBox, {300, 300, 2535, 1800}, fitting);
        const QImage before = surface->renderedImage();
        surface->document().design().setWords(ref, overflowing);
        const QImage after = surface->renderedImage();
        const QRect r = surface->pixelRectOf(ref);
        // downwards picks the vertical strip as the one that must change.
        const QRect changing = downwards ? verticalBarStrip(r) : horizontalBarStrip(r);
        const QRect keeping = downwards ? horizontalBarStrip(r) : verticalBarStrip(r);
        QVERIFY2(!differenceWithin(before, after, changing).isEmpty(), "the slider did not change");
        // The other strip must be identical pixel for pixel.
        QCOMPARE(differenceWithin(before, after, keeping), QRect());
    }

    // A redraw of part of the surface paints the controls there within that
    // part only: nothing of the control below covers the button above it.
    void partialRedrawLeavesTheControlsAboveAlone_data()
    {
        QTest::addColumn<int>("kind");
        // One row per control kind, named after its pool name.
        for (ControlKind kind : allControlKinds)
            QTest::newRow(kindInfo(kind).poolName) << int(kind);
    }
    void partialRedrawLeavesTheControlsAboveAlone()
    {
        QFETCH(int, kind);
        // This control sits under the button and the label; hiding the label then changes only the
        // label's own small area.
        place(ControlKind(kind), {0, 0, 2535, 915}, "Words on a line long enough to pass under the button\r\nand more");
        place(ControlKind::Button, {600, 150, 1335, 375}, "Command1");
        const ControlRef label = place(ControlKind::Label, {150, 450, 300, 150}, "x");
        // freshRender is the reference: the same design painted in full.
        QCOMPARE(surface->renderedImage(), test::freshRender(*surface, prompts));
        surface->document().design().setVisible(label, false);
        QCOMPARE(surface->renderedImage(), test::freshRender(*surface, prompts));
    }

    // A caption of a million characters paints as a caption just long enough
    // to overflow the same way does: what shows is what the whole text shows.
    void longCaptionPaintsAsTheWholeText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Box>("box");
        QTest::addColumn<QString>("longCaption");
        QTest::addColumn<QString>("overflowingCaption");
        // Each row's short caption already overflows its box the same way the million-character
        // one does, e.g. 100 W's in a label 900 twips, 60 pixels, wide.
        const int million = 1'000'000;
        const Box label{300, 300, 900, 900};
        QTest::newRow("label, a long word, then words")
            << int(ControlKind::Label) << label << QString(million, 'W') + " two three four"
            << QString(100, 'W') + " two three four";
        QTest::newRow("label, words") << int(ControlKind::Label) << label << QString("word ").repeated(million / 5)
                                      << QString("word ").repeated(30);
        QTest::newRow("label, long lines")
            << int(ControlKind::Label) << label << (QString(million / 10, 'i') + "\n").repeated(10)
            << (QString(28, 'i') + "\n").repeated(5);
        QTest::newRow("text box") << int(ControlKind::TextBox) << Box{300, 300, 2355, 345}
                                  << QString(million, 'x') + "\r\nsecond" << QString(300, 'x') + "\r\nsecond";
        QTest::newRow("edit box, one line") << int(ControlKind::EditBox) << Box{300, 300, 2535, 3000}
                                            << QString(million, 'x') << QString(300, 'x');
        QTest::newRow("edit box, many lines") << int(ControlKind::EditBox) << Box{300, 300, 2535, 3000}
                                              << QString("L\n").repeated(million / 2) << QString("L\n").repeated(100);
        QTest::newRow("check box") << int(ControlKind::CheckBox) << Box{300, 300, 2355, 315}
                                   << "Check" + QString(million, 'x') << "Check" + QString(300, 'x');
        QTest::newRow("check box, many lines") << int(ControlKind::CheckBox) << Box{300, 300, 2355, 315}
                                               << QString("C\n").repeated(million) << QString("C\n").repeated(100);
        QTest::newRow("option button") << int(ControlKind::OptionButton) << Box{300, 300, 2475, 315}
                                       << "Option" + QString(million, 'x') << "Option" + QString(300, 'x');
        QTest::newRow("button, many lines") << int(ControlKind::Button) << Box{300, 300, 1335, 375}
                                            << QString("B\n").repeated(million) << QString("B\n").repeated(100);
    }
    void longCaptionPaintsAsTheWholeText()
    {
        QFETCH(int, kind);
        QFETCH(Box, box);
        QFETCH(QString, longCaption);
        QFETCH(QString, overflowingCaption);
        const ControlRef ref = place(ControlKind(kind), box, overflowingCaption);
        const QImage overflowing = surface->renderedImage();
        surface->document().design().setWords(ref, longCaption);
        // Exact image equality: the long caption must show nothing the short one does not.
        QCOMPARE(surface->renderedImage(), overflowing);
    }

    // Painting a caption of a million characters lays out no more of it than
    // can show: the recorded drawing stays small.
    void longCaptionIsLaidOutOnlyAsFarAsItShows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        const int million = 1'000'000;
        for (ControlKind kind : allControlKinds) {
            const char *name = kindInfo(kind).poolName;
            QTest::addRow("%s, no blanks", name) << int(kind) << QString(million, 'x');
            QTest::addRow("%s, words", name) << int(kind) << QString("word ").repeated(million / 5);
            QTest::addRow("%s, lines", name) << int(kind) << QString("line\r\n").repeated(million / 6);
        }
    }
    void longCaptionIsLaidOutOnlyAsFarAsItShows()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        // Built without a design; fields not set keep their defaults.
        DesignControl control;
        control.kind = ControlKind(kind);
        control.words = caption;
        const KindInfo &info = kindInfo(control.kind);
        QPicture recorded;
        QPainter painter(&recorded);
        // The kind's template size in twips divided by 15, truncated to whole pixels.
        const QRect templateRect(10, 10, int(info.templateWidth) / 15, int(info.templateHeight) / 15);
        paintDesignControl(painter, control, templateRect, surface.get());
        painter.end();
        // QPicture::size is the byte count of the recorded drawing; it must stay under 20,000 for
        // a caption of up to a million characters.
        QVERIFY2(recorded.size() < 20'000, qPrintable(QString::number(recorded.size())));
    }
};

QTEST_MAIN(PaintingTest)
#include "PaintingTest.moc"
