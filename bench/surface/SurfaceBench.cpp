// The add command at growing pool sizes, repainting a strip of the surface
// with few and with many controls, and dragging and repainting a control
// whose caption is short or ten million characters long. Prints figures; run
// with QT_QPA_PLATFORM=offscreen or under an X server.
#include "widgets/QtPrompts.h"
#include "sizer/ControlSizer.h"
#include "sizer/SizerHandle.h"
#include "support/ShownSurface.h"
#include "surface/DesignSurface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWindow>
#include <cstdio>

using namespace vantrel;

namespace {

// Fills the Option pool up to `count` controls, then times one add through
// the command and its repaint.
void benchAddAt(int count)
{
    QtPrompts prompts;
    DesignSurface surface(prompts);
    bench::showSurface(surface, surface.size());
    for (int i = 1; i < count; ++i)
        surface.document().addControl(ControlKind::OptionButton);
    surface.repaint();
    const double ms = bench::paintedMs(surface, [&] { surface.document().addControl(ControlKind::OptionButton); });
    std::printf("  add with %6d controls of one kind: %8.3f ms (goal: at most 20 ms)\n", count, ms);
}

// Repaints a thin strip, as a drag outline needs, 200 times.
void benchStrip(int controls)
{
    QtPrompts prompts;
    DesignSurface surface(prompts);
    bench::showSurface(surface, {900, 600});
    const ControlKind kinds[] = {ControlKind::Label, ControlKind::TextBox, ControlKind::CheckBox,
                                 ControlKind::OptionButton, ControlKind::Button};
    for (int i = 0; i < controls; ++i) {
        const auto ref = surface.document().design().createElement(kinds[i % 5]);
        surface.document().design().setGeometry(*ref, float((i * 397) % 12000), float((i * 211) % 8000), 900, 300);
        surface.document().design().setVisible(*ref, true);
    }
    surface.repaint();
    const int rounds = 200;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        surface.repaint(QRect(100 + (i % 50), 100, 300, 2));
    const double us = t.nsecsElapsed() / 1e3 / rounds;
    std::printf("  strip repaint with %6d controls: %8.1f us\n", controls, us);
}

constexpr int dragMoves = 10;
constexpr int rounds = 3;

struct CaptionCase {
    const char *name;
    ControlKind kind;
    float width, height; // twips
};

// One control of the given caption among a few ordinary ones on a 900 x 600
// pixel surface, framed by the sizer. Gives the time of the first paint of
// the control, in milliseconds.
double buildDesign(DesignSurface &surface, const CaptionCase &c, const QString &caption)
{
    Design &design = surface.document().design();
    for (int i = 0; i < 10; ++i) {
        const auto ref = design.createElement(ControlKind::Button);
        design.setGeometry(*ref, 300 + 1400 * (i % 5), i < 5 ? 300 : 7500, 1335, 375);
        design.setVisible(*ref, true);
    }
    surface.repaint();
    const auto ref = design.createElement(c.kind);
    design.setGeometry(*ref, 4500, 3000, c.width, c.height);
    design.setWords(*ref, caption);
    const double firstPaint = bench::paintedMs(surface, [&] { design.setVisible(*ref, true); });
    surface.sizer()->AttachControl(*ref);
    QApplication::processEvents();
    return firstPaint;
}

// The first paint of the control; a drag of it by its move handle, from the
// press to the paint that follows the release, back and forth; and a repaint
// of the whole surface from scratch. Milliseconds, the best of a few rounds.
void benchCaption(const CaptionCase &c, const QString &caption, const char *captionName, bool print = true)
{
    QtPrompts prompts;
    DesignSurface surface(prompts);
    surface.document().setDesignMode(true);
    bench::showSurface(surface, {900, 600});
    const double firstPaint = buildDesign(surface, c, caption);
    QWindow *window = surface.windowHandle();
    double drag = 1e300;
    double repaint = 1e300;
    for (int round = 0; round < rounds; ++round) {
        const int direction = round % 2 == 0 ? 1 : -1;
        const QPoint start = surface.sizer()->handle(HandleId::M)->geometry().center();
        QElapsedTimer t;
        t.start();
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        for (int i = 1; i <= dragMoves; ++i) {
            QTest::mouseMove(window, start + direction * QPoint(6 * i, 6 * i));
            QApplication::processEvents();
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + direction * QPoint(6 * dragMoves, 6 * dragMoves));
        QApplication::processEvents();
        drag = std::min(drag, t.nsecsElapsed() / 1e6);

        surface.sizer()->DrawGrid(); // a new grid: the whole picture is out of date
        t.restart();
        surface.repaint();
        repaint = std::min(repaint, t.nsecsElapsed() / 1e6);
    }
    if (print)
        std::printf("  %-13s %-34s drag %9.3f ms   full repaint %9.3f ms   (first paint %9.3f ms)\n", c.name,
                    captionName, drag, repaint, firstPaint);
}

void benchCaptions()
{
    const CaptionCase cases[] = {
        {"label", ControlKind::Label, 2400, 1200},        {"text box", ControlKind::TextBox, 2355, 345},
        {"edit box", ControlKind::EditBox, 2535, 915},    {"check box", ControlKind::CheckBox, 2355, 315},
        {"option button", ControlKind::OptionButton, 2475, 315}, {"button", ControlKind::Button, 1335, 375},
    };
    const qsizetype length = 10'000'000;
    const QString noBlanks = QStringLiteral("NoBlanks").repeated(length / 8);
    const QString words = QStringLiteral("a few words ").repeated(length / 12);
    const QString lines = QStringLiteral("Line\r\n").repeated(length / 6);
    benchCaption(cases[0], QStringLiteral("Caption"), "", false); // warms up the style and the painting code
    for (const CaptionCase &c : cases) {
        benchCaption(c, QStringLiteral("Caption"), "short caption");
        benchCaption(c, noBlanks, "10,000,000 characters, no blanks");
        if (c.kind == ControlKind::Label)
            benchCaption(c, words, "10,000,000 characters of words");
        if (c.kind == ControlKind::EditBox || c.kind == ControlKind::Button)
            benchCaption(c, lines, "10,000,000 characters of lines");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::printf("add command\n");
    for (int count : {100, 1000, 32767})
        benchAddAt(count);
    std::printf("strip repaint (goal: within 2x of each other)\n");
    benchStrip(10);
    benchStrip(10000);
    std::printf("giant captions: a drag of %d moves with the move handle, release and paint included, and a full "
                "repaint (goal: within 2x of the short caption); the first paint of the control\n",
                dragMoves);
    benchCaptions();
    return 0;
}
