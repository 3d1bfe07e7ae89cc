/*
 * Drives a DesignSurface with Qt test mouse events sent to its window. It checks which presses
 * frame a control with the sizer's handles, which open the context menu, and what that menu's Text
 * and Delete commands and the caption prompt on a right release do to the design. Most tests use
 * FakePrompts, which records each popup, input box and message and answers it from nextPopupChoice
 * and nextInput. The last four use QtPrompts and answer the real menu and dialogs through
 * whenPopupShows and whenModalShows, armed before the event that opens them. init builds a fresh
 * surface with one visible control of each kind before every test, and cleanup destroys it.
 */
#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "widgets/QtPrompts.h"
#include "sizer/ControlSizer.h"
#include "sizer/HandlePlacement.h"
#include "sizer/SizerHandle.h"
#include "support/FakePrompts.h"
#include "support/WhenShown.h"
#include "surface/DesignSurface.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

using namespace vantrel;
using vantrel::test::FakePrompts;
using vantrel::test::whenModalShows;
using vantrel::test::whenPopupShows;

namespace {

// Data columns are declared as int, so kinds go into rows through this cast and come back with
// static_cast<ControlKind>.
int k(ControlKind kind) { return static_cast<int>(kind); }

// One control of each kind, apart from each other, in twips.
QRectF placeOf(ControlKind kind)
{
    // Rectangles are x, y, width, height. At 15 twips to the pixel the label's corner (900, 600)
    // lands on pixel (60, 40), and no two rectangles overlap, so a press on one never reaches
    // another.
    switch (kind) {
    case ControlKind::Label: return {900, 600, 480, 195};
    case ControlKind::TextBox: return {900, 1200, 2355, 345};
    case ControlKind::EditBox: return {900, 1800, 2535, 915};
    case ControlKind::CheckBox: return {3900, 600, 2355, 315};
    case ControlKind::OptionButton: return {3900, 1200, 2475, 315};
    case ControlKind::Button: return {3900, 1800, 1335, 375};
    }
    // Reached only for a value outside the listed kinds; the empty rectangle gives such a control
    // no area.
    return {};
}


// Matches the whole text exactly and returns the first match, or nullptr. Callers use the result
// without checking, so the name must be one the menu really has.
QAction *actionNamed(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Answers the next real input box with `typed`, noting what it showed.
void answerInputBox(const QString &typed, QString &title, QString &label, QString &offered)
{
    // The callback fires later, while the box is modal inside some event the caller sends. The
    // strings are captured by reference, so they must still exist then; typed is copied. A failing
    // QVERIFY here leaves only the callback, not the test.
    whenModalShows([&title, &label, &offered, typed](QWidget *modal) {
        auto *box = qobject_cast<QInputDialog *>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        label = box->labelText();
        offered = box->textValue();
        box->setTextValue(typed);
        box->accept();
    });
}

} // namespace

// Presses and releases on the controls of the surface, sent to its window as
// the real ones come, and the commands they lead to.
class SelectionTest : public QObject {
    Q_OBJECT

    FakePrompts prompts;
    // Held by pointer so cleanup can destroy it, openSurface can replace it, and a test may drop
    // it to build its own windows.
    std::unique_ptr<DesignSurface> surface;

    // These three accessors assume openSurface has run; between cleanup and the next init they
    // would dereference an empty pointer.
    Design &design() { return surface->document().design(); }
    ControlSizer &sizer() { return *surface->sizer(); }
    QWindow *window() { return surface->windowHandle(); }

    void openSurface(Prompts &with)
    {
        surface = std::make_unique<DesignSurface>(with);
        surface->document().setDesignMode(true);
        surface->move(100, 100);
        surface->show();
        QVERIFY(QTest::qWaitForWindowExposed(surface.get()));
        QCOMPARE(surface->twipScale().x, 15.f);
        for (ControlKind kind : allControlKinds) {
            const ControlRef ref = *design().createElement(kind);
            const QRectF r = placeOf(kind);
            design().setGeometry(ref, float(r.left()), float(r.top()), float(r.width()), float(r.height()));
            design().setWords(ref, QString::fromLatin1(kindInfo(kind).templateWords));
            design().setVisible(ref, true);
        }
    }
    // Index 1, because openSurface creates exactly one control of each kind, the first of its
    // pool.
    static ControlRef ref(ControlKind kind) { return ControlRef{kind, 1}; }
    // Inside the control, clear of the move handle over its centre.
    QPoint pointOn(ControlKind kind) { return surface->pixelRectOf(ref(kind)).topLeft() + QPoint(3, 3); }
    // Sent to the QWindow rather than the widget, so they pass through the window's own event
    // delivery as real clicks do. Points are window-local pixels.
    void press(Qt::MouseButton button, QPoint at) { QTest::mousePress(window(), button, {}, at); }
    void release(Qt::MouseButton button, QPoint at) { QTest::mouseRelease(window(), button, {}, at); }
    // Both halves land at the same point, so the release reaches the same control as the press.
    void click(Qt::MouseButton button, ControlKind kind)
    {
        press(button, pointOn(kind));
        release(button, pointOn(kind));
    }
    // Reads the words stored in the design, not what is painted.
    QString words(ControlKind kind) { return design().control(ref(kind)).words; }
    // Checks that the sizer frames this kind's control and that each handle is shown where
    // handlePosition puts it around the rectangle from placeOf, both in twips and in pixels. This
    // assumes the control has not moved since openSurface.
    void verifyFramed(ControlKind kind)
    {
        QCOMPARE(sizer().sizedControl(), std::optional<ControlRef>(ref(kind)));
        const QRectF r = placeOf(kind);
        const HandleGeometry g = sizer().handleGeometry();
        const TwipScale s = surface->twipScale();
        for (HandleId id : allHandles) {
            const SizerHandle *h = sizer().handle(id);
            QVERIFY(h->isVisible());
            const QPointF at = handlePosition(id, float(r.left()), float(r.top()), float(r.width()),
                                              float(r.height()), g);
            QCOMPARE(h->formPosition(), at);
            QCOMPARE(h->pos(), QPoint(s.twipsToPixelsX(at.x()), s.twipsToPixelsY(at.y())));
        }
    }

    // Rows of every kind, with design mode on and off.
    static void everyKindInBothModes()
    {
        // Each kind gets one row with design mode on and one with it off, named after its pool.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("designMode");
        for (ControlKind kind : allControlKinds) {
            const QByteArray name = kindInfo(kind).poolName;
            QTest::newRow(name + ", design mode on") << k(kind) << true;
            QTest::newRow(name + ", design mode off") << k(kind) << false;
        }
    }

private slots:
    // Resetting the fake first clears what the previous test recorded and its queued answers.
    void init()
    {
        prompts = FakePrompts();
        openSurface(prompts);
    }
    void cleanup() { surface.reset(); }

    void leftPressSelects_data() { everyKindInBothModes(); }
    // The frame appears on the press itself, before any release. With design mode off, nothing is
    // framed and no handle shows. A left press or release opens no popup and asks for nothing in
    // either mode.
    void leftPressSelects()
    {
        QFETCH(int, kind);
        QFETCH(bool, designMode);
        const auto kd = static_cast<ControlKind>(kind);
        surface->document().setDesignMode(designMode);
        press(Qt::LeftButton, pointOn(kd));
        if (designMode) {
            verifyFramed(kd);
        } else {
            QCOMPARE(sizer().sizedControl(), std::nullopt);
            QVERIFY(!sizer().handlesVisible());
        }
        release(Qt::LeftButton, pointOn(kd));
        QVERIFY(prompts.popups.isEmpty());
        QVERIFY(prompts.inputs.isEmpty());
    }

    // The label at (900, 600), 480 x 195: 120-twip handles, a 240-twip move
    // handle, a 45-twip gap, 15 twips to the pixel.
    void handlesStandAtTheirPlaces_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPointF>("twips");
        QTest::addColumn<QPoint>("pixels");
        // From the comment's numbers, TL sits 120 + 45 = 165 twips up and left of the corner: (900
        // − 165, 600 − 165) = (735, 435), which is pixel (49, 29). TR's x is 900 + 480 + 45 =
        // 1425, pixel 95. BL's y is 600 + 195 + 45 = 840, pixel 56.
        QTest::newRow("pTL") << int(HandleId::TL) << QPointF(735, 435) << QPoint(49, 29);
        QTest::newRow("pT") << int(HandleId::T) << QPointF(1080, 435) << QPoint(72, 29);
        QTest::newRow("pTR") << int(HandleId::TR) << QPointF(1425, 435) << QPoint(95, 29);
        QTest::newRow("pL") << int(HandleId::L) << QPointF(735, 637) << QPoint(49, 42);
        QTest::newRow("pR") << int(HandleId::R) << QPointF(1425, 637) << QPoint(95, 42);
        QTest::newRow("pBL") << int(HandleId::BL) << QPointF(735, 840) << QPoint(49, 56);
        QTest::newRow("pB") << int(HandleId::B) << QPointF(1080, 840) << QPoint(72, 56);
        QTest::newRow("pBR") << int(HandleId::BR) << QPointF(1425, 840) << QPoint(95, 56);
        QTest::newRow("pM") << int(HandleId::M) << QPointF(1020, 578) << QPoint(68, 39);
    }
    // Sizes follow from the same scale: 120 twips / 15 = 8 pixels for an edge handle and 240 / 15
    // = 16 for the move handle. Each handle's object name is the one handleName gives its id.
    void handlesStandAtTheirPlaces()
    {
        QFETCH(int, handle);
        QFETCH(QPointF, twips);
        QFETCH(QPoint, pixels);
        click(Qt::LeftButton, ControlKind::Label);
        const SizerHandle *h = sizer().handle(static_cast<HandleId>(handle));
        QVERIFY(h->isVisible());
        QCOMPARE(h->formPosition(), twips);
        QCOMPARE(h->pos(), pixels);
        QCOMPARE(h->size(), static_cast<HandleId>(handle) == HandleId::M ? QSize(16, 16) : QSize(8, 8));
        QCOMPARE(h->objectName(), QString::fromLatin1(handleName(static_cast<HandleId>(handle))));
    }

    // Turning design mode off does not drop the frame. A later left press on another control
    // neither frames that control nor clears the label's handles.
    void leftPressWithDesignModeOffLeavesTheFrame()
    {
        click(Qt::LeftButton, ControlKind::Label);
        surface->document().setDesignMode(false);
        click(Qt::LeftButton, ControlKind::Button);
        verifyFramed(ControlKind::Label);
    }

    void rightPressOpensTheContextMenu_data() { everyKindInBothModes(); }
    // The menu's items come as one list with the separator as "-". The press opens the menu in
    // either mode.
    void rightPressOpensTheContextMenu()
    {
        QFETCH(int, kind);
        QFETCH(bool, designMode);
        surface->document().setDesignMode(designMode);
        press(Qt::RightButton, pointOn(static_cast<ControlKind>(kind)));
        QCOMPARE(prompts.popups.size(), 1);
        QCOMPARE(prompts.popups[0].items,
                 (QStringList{QStringLiteral("Text"), QStringLiteral("-"), QStringLiteral("Delete")}));
        // A right press selects nothing.
        QCOMPARE(sizer().sizedControl(), std::nullopt);
        QVERIFY(!sizer().handlesVisible());
    }

    // An empty answer leaves the words as they were. Text and edit boxes never show the input box,
    // so their answer is never read. The edit box's template words end in "\r\n" as stored.
    void textCommand_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expectedWords");
        QTest::newRow("label") << k(ControlKind::Label) << "Name:" << "Name:";
        QTest::newRow("check box") << k(ControlKind::CheckBox) << "Remember" << "Remember";
        QTest::newRow("option button") << k(ControlKind::OptionButton) << "First" << "First";
        QTest::newRow("button") << k(ControlKind::Button) << "OK" << "OK";
        QTest::newRow("the same words again") << k(ControlKind::Button) << "Command1" << "Command1";
        QTest::newRow("empty answer changes nothing") << k(ControlKind::Label) << "" << "Label1";
        QTest::newRow("text box refuses") << k(ControlKind::TextBox) << "never asked" << "Text1";
        QTest::newRow("edit box refuses") << k(ControlKind::EditBox) << "never asked" << "Edit1\r\n";
    }
    // Popup choices in the fake count from 1, with the separator counted and 0 meaning dismissed,
    // so 1 is "Text" and 3 is "Delete". Each pass restores the words and clears the records, so
    // both modes start from the same state.
    void textCommand()
    {
        QFETCH(int, kind);
        QFETCH(QString, answer);
        QFETCH(QString, expectedWords);
        const auto kd = static_cast<ControlKind>(kind);
        prompts.nextPopupChoice = 1; // "Text"
        prompts.nextInput = answer;
        const QString before = words(kd);
        for (bool designMode : {true, false}) {
            surface->document().setDesignMode(designMode);
            prompts.inputs.clear();
            prompts.messages.clear();
            design().setWords(ref(kd), before);
            press(Qt::RightButton, pointOn(kd));
            if (isTextBoxKind(kd)) {
                QCOMPARE(prompts.inputs.size(), 0);
                QCOMPARE(prompts.messages.size(), 1);
                QCOMPARE(prompts.messages[0].text, QStringLiteral("This feature is not available for this control"));
                QCOMPARE(prompts.messages[0].title, QStringLiteral("Vantrel Window Designer - Textbox"));
                QCOMPARE(prompts.messages[0].icon, Prompts::Icon::Exclamation);
                QCOMPARE(prompts.messages[0].buttons, Prompts::Buttons::Ok);
            } else {
                QCOMPARE(prompts.messages.size(), 0);
                QCOMPARE(prompts.inputs.size(), 1);
                QCOMPARE(prompts.inputs[0].prompt, QStringLiteral("Enter new Text"));
                QCOMPARE(prompts.inputs[0].title, QStringLiteral("New Text"));
                QCOMPARE(prompts.inputs[0].defaultText, before);
            }
            QCOMPARE(words(kd), expectedWords);
            // Before the release, the fake menu is set to report a dismissal. A caption prompt the
            // release may raise gets the same answer, which leaves the expected words in place.
            // The choice goes back to 1 for the next pass.
            prompts.nextPopupChoice = 0;
            release(Qt::RightButton, pointOn(kd)); // may ask for a caption: answered the same
            prompts.nextPopupChoice = 1;
        }
    }

    // An option button is used because its release never asks for a caption, so empty inputs and a
    // still visible control show the dismissed menu did nothing.
    void dismissedMenuChangesNothing()
    {
        prompts.nextPopupChoice = 0;
        press(Qt::RightButton, pointOn(ControlKind::OptionButton));
        release(Qt::RightButton, pointOn(ControlKind::OptionButton));
        QCOMPARE(prompts.popups.size(), 1);
        QVERIFY(prompts.inputs.isEmpty());
        QVERIFY(prompts.messages.isEmpty());
        QVERIFY(design().control(ref(ControlKind::OptionButton)).visible);
    }

    // With the menu closed before the button comes up, the release reaches
    // the control: labels, check boxes and buttons ask for a caption.
    void captionPromptOnRightRelease_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expectedWords");
        QTest::newRow("label") << k(ControlKind::Label) << true << "Name:" << "Name:";
        QTest::newRow("check box") << k(ControlKind::CheckBox) << true << "Remember" << "Remember";
        QTest::newRow("button") << k(ControlKind::Button) << true << "OK" << "OK";
        QTest::newRow("empty answer changes nothing") << k(ControlKind::Button) << true << "" << "Command1";
        QTest::newRow("option button: none") << k(ControlKind::OptionButton) << false << "x" << "Option1";
        QTest::newRow("text box: none") << k(ControlKind::TextBox) << false << "x" << "Text1";
        QTest::newRow("edit box: none") << k(ControlKind::EditBox) << false << "x" << "Edit1\r\n";
    }
    // With design mode off and the menu dismissed, the press asks nothing; only the release asks.
    // It offers the current words as the default, and an empty answer keeps them.
    void captionPromptOnRightRelease()
    {
        QFETCH(int, kind);
        QFETCH(bool, asks);
        QFETCH(QString, answer);
        QFETCH(QString, expectedWords);
        const auto kd = static_cast<ControlKind>(kind);
        const QString before = words(kd);
        prompts.nextPopupChoice = 0;
        prompts.nextInput = answer;
        surface->document().setDesignMode(false);
        press(Qt::RightButton, pointOn(kd));
        QVERIFY(prompts.inputs.isEmpty());
        release(Qt::RightButton, pointOn(kd));
        if (asks) {
            QCOMPARE(prompts.inputs.size(), 1);
            QCOMPARE(prompts.inputs[0].prompt, QStringLiteral("Enter new Caption"));
            QCOMPARE(prompts.inputs[0].title, QStringLiteral("New Caption"));
            QCOMPARE(prompts.inputs[0].defaultText, before);
        } else {
            QVERIFY(prompts.inputs.isEmpty());
        }
        QCOMPARE(words(kd), expectedWords);
        // Other buttons ask nothing.
        prompts.inputs.clear();
        // Left and middle clicks on the same control afterwards must not raise the prompt.
        click(Qt::LeftButton, kd);
        click(Qt::MiddleButton, kd);
        QVERIFY(prompts.inputs.isEmpty());
    }

    // The release goes to the control that was pressed, wherever the pointer is now.
    void releaseGoesToThePressedControl_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("releasedOver");
        QTest::addColumn<bool>("asks");
        QTest::newRow("label, released over a check box")
            << k(ControlKind::Label) << k(ControlKind::CheckBox) << true;
        QTest::newRow("label, released over the empty area")
            << k(ControlKind::Label) << -1 << true;
        QTest::newRow("option button, released over a label")
            << k(ControlKind::OptionButton) << k(ControlKind::Label) << false;
    }
    // The pointer moves between press and release, so only the control remembered at the press can
    // explain a caption asked for with the pressed control's template words.
    void releaseGoesToThePressedControl()
    {
        QFETCH(int, pressed);
        QFETCH(int, releasedOver);
        QFETCH(bool, asks);
        const auto pressedKind = static_cast<ControlKind>(pressed);
        // Pixel (440, 270) is 6600 by 4050 twips. That is right of the option button's right edge
        // at 3900 + 2475 = 6375 twips and below every control, so no control is there.
        const QPoint over = releasedOver < 0 ? QPoint(440, 270) : pointOn(static_cast<ControlKind>(releasedOver));
        // With a Tools menu set, a release counted against the empty area would show that menu.
        // Zero existing menus shows it went to the pressed control.
        QMenu tools;
        surface->setToolsMenu(&tools);
        prompts.nextInput = QStringLiteral("Moved");
        press(Qt::RightButton, pointOn(pressedKind));
        QTest::mouseMove(window(), over);
        release(Qt::RightButton, over);
        QCOMPARE(prompts.inputs.size(), asks ? 1 : 0);
        QCOMPARE(prompts.existingMenus.size(), 0); // not a release on the empty area
        if (asks) {
            QCOMPARE(prompts.inputs[0].defaultText, QString::fromLatin1(kindInfo(pressedKind).templateWords));
            QCOMPARE(words(pressedKind), QStringLiteral("Moved"));
        }
        // The control under the pointer at release keeps its template words.
        if (releasedOver >= 0)
            QCOMPARE(words(static_cast<ControlKind>(releasedOver)),
                     QString::fromLatin1(kindInfo(static_cast<ControlKind>(releasedOver)).templateWords));
    }

    void deleteHidesTheControlAndTheHandles_data()
    {
        QTest::addColumn<int>("framed"); // -1: nothing framed
        QTest::addColumn<int>("deleted");
        QTest::newRow("the framed control") << k(ControlKind::Button) << k(ControlKind::Button);
        QTest::newRow("another control than the framed one") << k(ControlKind::Label) << k(ControlKind::TextBox);
        QTest::newRow("nothing framed") << -1 << k(ControlKind::CheckBox);
    }
    // Delete is chosen during the press. The fake then reports a dismissal for anything the
    // release opens. The test expects the deleted control invisible and the handles hidden
    // wherever the frame was.
    void deleteHidesTheControlAndTheHandles()
    {
        QFETCH(int, framed);
        QFETCH(int, deleted);
        const auto deletedKind = static_cast<ControlKind>(deleted);
        if (framed >= 0)
            click(Qt::LeftButton, static_cast<ControlKind>(framed));
        const QPoint where = pointOn(deletedKind);
        prompts.nextPopupChoice = 3; // "Delete"
        press(Qt::RightButton, where);
        prompts.nextPopupChoice = 0;
        release(Qt::RightButton, where);
        QVERIFY(!design().control(ref(deletedKind)).visible);
        QVERIFY(!sizer().handlesVisible());
        // The sizer still remembers what it framed.
        if (framed >= 0)
            QCOMPARE(sizer().sizedControl(), std::optional<ControlRef>(ref(static_cast<ControlKind>(framed))));
        // Its place is empty now: nothing there to press, and its counter stays.
        QCOMPARE(surface->controlAt(where), std::nullopt);
        // A left click where the control stood frames nothing. The kind's counter stays at 1, so
        // deleting hides the control rather than giving back its number.
        click(Qt::LeftButton, deletedKind);
        QVERIFY(!sizer().handlesVisible());
        QCOMPARE(design().counter(deletedKind), qint16(1));
    }

    // Align from the palette's Tools menu snaps the controls to 100 twips, and
    // the handles follow the framed control to its new place.
    void alignThroughTheToolsMenu_data()
    {
        QTest::addColumn<bool>("fromTheSurface"); // the popup on the empty area, or the menu bar
        QTest::newRow("menu bar") << false;
        QTest::newRow("popup on the empty area") << true;
    }
    // The fixture's surface is dropped, because DesignerWindows::start builds its own surface
    // together with the palette whose Tools menu holds Align.
    void alignThroughTheToolsMenu()
    {
        QFETCH(bool, fromTheSurface);
        surface.reset();
        DesignerWindows windows = DesignerWindows::start(prompts, {});
        DesignSurface &s = *windows.surface;
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        s.document().addControl(ControlKind::Label);
        s.document().addControl(ControlKind::Button);
        const ControlRef lbl{ControlKind::Label, 1};
        const ControlRef btn{ControlKind::Button, 1};
        // These places snap to the nearest 100 twips: 149 to 100, 250 to 200, 1850 to 1800, 1350
        // to 1400. In these numbers a value exactly half way lands on the even hundred.
        s.document().design().setGeometry(lbl, 149, 250, 480, 195);
        s.document().design().setGeometry(btn, 1850, 1350, 1335, 375);
        QTest::mouseClick(s.windowHandle(), Qt::LeftButton, {}, s.pixelRectOf(lbl).topLeft() + QPoint(3, 3));
        QVERIFY(s.sizer()->handlesVisible());
        if (fromTheSurface) {
            // A right-click on the empty area hides the handles first.
            prompts.onExistingMenu = [&](QMenu *menu) { actionNamed(menu, QStringLiteral("Align"))->trigger(); };
            QTest::mouseClick(s.windowHandle(), Qt::RightButton, {}, QPoint(440, 270));
            QCOMPARE(prompts.existingMenus.size(), 1);
            QVERIFY(!s.sizer()->handlesVisible());
        } else {
            windows.palette->action(QStringLiteral("mnuAlign"))->trigger();
            QVERIFY(s.sizer()->handlesVisible());
        }
        QCOMPARE(s.design().control(lbl).Left, 100.f);
        QCOMPARE(s.design().control(lbl).Top, 200.f);
        QCOMPARE(s.design().control(btn).Left, 1800.f);
        QCOMPARE(s.design().control(btn).Top, 1400.f);
        const HandleGeometry g = s.sizer()->handleGeometry();
        // Handle places are checked here only for the menu bar, because the right click hid them
        // in the other case.
        if (!fromTheSurface) {
            for (HandleId id : allHandles)
                QCOMPARE(s.sizer()->handle(id)->formPosition(), handlePosition(id, 100, 200, 480, 195, g));
        }
        // Selected again, the handles stand around its new place.
        QTest::mouseClick(s.windowHandle(), Qt::LeftButton, {}, s.pixelRectOf(lbl).topLeft() + QPoint(3, 3));
        for (HandleId id : allHandles)
            QCOMPARE(s.sizer()->handle(id)->formPosition(), handlePosition(id, 100, 200, 480, 195, g));
        // TL stands 165 twips up and left of (100, 200), at (−65, 35), and 15 twips to the pixel
        // brings that to (−4, 2).
        QCOMPARE(s.sizer()->handle(HandleId::TL)->pos(), QPoint(-4, 2)); // (-65, 35) twips
    }

    // The real menu and boxes, answered the way a user answers them.
    void realMenuDeleteWithTheMouse()
    {
        // Opening a second surface replaces the one init made, now answered by real Qt menus and
        // boxes. The popup callback is armed before the press because the menu runs inside the
        // press.
        QtPrompts real;
        openSurface(real);
        click(Qt::LeftButton, ControlKind::Label);
        QStringList shown;
        whenPopupShows([&](QMenu *menu) {
            for (QAction *a : menu->actions())
                shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
            // The right button comes up off the items, then a left click chooses.
            QTest::mouseRelease(menu, Qt::RightButton, {}, QPoint(1, 1));
            QAction *del = actionNamed(menu, QStringLiteral("Delete"));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(del).center());
        });
        press(Qt::RightButton, pointOn(ControlKind::Button));
        // The separator is recorded as "-" so the real menu can be compared with the fake's item
        // list.
        QCOMPARE(shown, (QStringList{QStringLiteral("Text"), QStringLiteral("-"), QStringLiteral("Delete")}));
        QVERIFY(!design().control(ref(ControlKind::Button)).visible);
        QVERIFY(!sizer().handlesVisible());
        // No active popup is left, so the menu closed after the choice and did not linger for the
        // test's later events.
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    // Down moves to the first item, "Text", and Return chooses it. The input box opens from that
    // choice while the press is still being handled, which is why both callbacks are armed before
    // the press.
    void realMenuTextWithTheKeyboard()
    {
        QtPrompts real;
        openSurface(real);
        QString title, label, offered;
        whenPopupShows([](QMenu *menu) {
            QTest::keyClick(menu, Qt::Key_Down); // "Text"
            QTest::keyClick(menu, Qt::Key_Return);
        });
        answerInputBox(QStringLiteral("Typed"), title, label, offered);
        press(Qt::RightButton, pointOn(ControlKind::CheckBox));
        QCOMPARE(title, QStringLiteral("New Text"));
        QCOMPARE(label, QStringLiteral("Enter new Text"));
        QCOMPARE(offered, QStringLiteral("Check1"));
        QCOMPARE(words(ControlKind::CheckBox), QStringLiteral("Typed"));
    }

    // The fake's Exclamation icon shows up in the real box as QMessageBox::Warning. The box has
    // only an Ok button, which is clicked to close it. The text box's words stay "Text1".
    void realMessageBoxForATextBox()
    {
        QtPrompts real;
        openSurface(real);
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        whenPopupShows([](QMenu *menu) {
            QAction *text = actionNamed(menu, QStringLiteral("Text"));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(text).center());
        });
        whenModalShows([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = int(box->buttons().size());
            box->button(QMessageBox::Ok)->click();
        });
        press(Qt::RightButton, pointOn(ControlKind::TextBox));
        QCOMPARE(title, QStringLiteral("Vantrel Window Designer - Textbox"));
        QCOMPARE(text, QStringLiteral("This feature is not available for this control"));
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(buttons, 1);
        QCOMPARE(words(ControlKind::TextBox), QStringLiteral("Text1"));
    }

    // Escape closes the menu while the button is still down; the release then
    // reaches the label, which asks for its caption.
    void realMenuEscapedThenTheReleaseAsksForTheCaption()
    {
        // The input box is armed only after the press, because it opens from the release; arming
        // it earlier would not change which event shows it.
        QtPrompts real;
        openSurface(real);
        whenPopupShows([](QMenu *menu) { QTest::keyClick(menu, Qt::Key_Escape); });
        press(Qt::RightButton, pointOn(ControlKind::Label));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QString title, label, offered;
        answerInputBox(QStringLiteral("Your name:"), title, label, offered);
        release(Qt::RightButton, pointOn(ControlKind::Label));
        QCOMPARE(title, QStringLiteral("New Caption"));
        QCOMPARE(label, QStringLiteral("Enter new Caption"));
        QCOMPARE(offered, QStringLiteral("Label1"));
        QCOMPARE(words(ControlKind::Label), QStringLiteral("Your name:"));
    }
};

// QTEST_MAIN supplies main with an application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(SelectionTest)
#include "SelectionTest.moc"
