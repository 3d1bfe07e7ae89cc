#include "support/FakePrompts.h"
#include "support/SurfaceRender.h"

#include "document/Document.h"
#include "sizer/ControlSizer.h"
#include "sizer/SizerHandle.h"
#include "surface/DesignSurface.h"
#include "surface/SurfaceGesture.h"

#include <QMenu>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>
#include <memory>

using namespace vantrel;
using State = SurfaceGesture::State;

Q_DECLARE_METATYPE(vantrel::SurfaceGesture::State)

namespace {

// One step of a gesture, sent to the surface's window as real input is.
enum class Step {
    PressBody,       // left press inside the label
    CtrlPressMiddle, // left press with Ctrl on the move handle
    PressHandle,     // left press on the bottom-right handle
    PressEmpty,      // left press on the empty surface
    MoveFar,         // the pointer 30 pixels right and down of the press
    MoveNear,        // one pixel: less than the drag distance
    Release,         // left release where the pointer is
    Escape,
    Undo,            // the document's last step taken back
    Popup,           // a popup menu opens (and is closed again)
    // A click on the empty area. A release lost with the hidden handle that
    // had the press leaves a cancelled gesture waiting for the next event
    // that shows no button held.
    ClickEmpty,
};

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class GestureTest : public QObject {
    Q_OBJECT

    test::FakePrompts prompts;
    std::unique_ptr<DesignSurface> surface;
    const ControlRef label{ControlKind::Label, 1};
    QPoint pressAt;
    QPoint pointer;

    Document &document() { return surface->document(); }
    QWindow *window() { return surface->windowHandle(); }

    void run(Step step)
    {
        switch (step) {
        case Step::PressBody:
            pressAt = pointer = surface->pixelRectOf(label).topLeft() + QPoint(3, 3);
            QTest::mousePress(window(), Qt::LeftButton, {}, pointer);
            break;
        case Step::CtrlPressMiddle:
            pressAt = pointer = surface->sizer()->handle(HandleId::M)->geometry().center();
            QTest::mousePress(window(), Qt::LeftButton, Qt::ControlModifier, pointer);
            break;
        case Step::PressHandle:
            pressAt = pointer = surface->sizer()->handle(HandleId::BR)->pos() + QPoint(3, 3);
            QTest::mousePress(window(), Qt::LeftButton, {}, pointer);
            break;
        case Step::PressEmpty:
            pressAt = pointer = QPoint(300, 200);
            QTest::mousePress(window(), Qt::LeftButton, {}, pointer);
            break;
        case Step::MoveFar:
            pointer = pressAt + QPoint(30, 30);
            QTest::mouseMove(window(), pressAt + QPoint(11, 13));
            QTest::mouseMove(window(), pointer);
            break;
        case Step::MoveNear:
            pointer = pressAt + QPoint(1, 0);
            QTest::mouseMove(window(), pointer);
            break;
        case Step::Release: QTest::mouseRelease(window(), Qt::LeftButton, {}, pointer); break;
        case Step::Escape: QTest::keyClick(window(), Qt::Key_Escape); break;
        case Step::Undo: document().undoStack()->undo(); break;
        case Step::ClickEmpty:
            pointer = QPoint(5, 5);
            QTest::mouseClick(window(), Qt::LeftButton, {}, pointer);
            break;
        case Step::Popup: {
            QMenu menu;
            menu.addAction(QStringLiteral("Item"));
            QTimer::singleShot(0, &menu, &QMenu::close);
            menu.exec(surface->mapToGlobal(QPoint(10, 10)));
            break;
        }
        }
    }

private slots:
    void init()
    {
        surface = std::make_unique<DesignSurface>(prompts);
        document().setDesignMode(true);
        surface->move(100, 100);
        surface->show();
        QVERIFY(QTest::qWaitForWindowExposed(surface.get()));
        QCOMPARE(document().addControl(ControlKind::Label), Document::AddOutcome::Added);
        document().design().setGeometry(label, 600, 450, 900, 450);
        document().undoStack()->clear();
        // Framed, with its handles: a press on a handle finds one.
        document().selectOnly(label);
        QVERIFY(surface->sizer()->handlesVisible());
    }
    void cleanup()
    {
        surface.reset();
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    // Each row: the steps, the state after each, and whether the label moved
    // or was resized by the end.
    void states_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<bool>("changed");
        const auto s = [](std::initializer_list<Step> l) {
            QList<int> out;
            for (Step each : l)
                out << int(each);
            return out;
        };
        const auto st = [](std::initializer_list<State> l) {
            QList<int> out;
            for (State each : l)
                out << int(each);
            return out;
        };
        QTest::newRow("a click on a control")
            << s({Step::PressBody, Step::Release}) << st({State::PressedOnControl, State::Idle}) << false;
        QTest::newRow("a press that hardly moves stays a press")
            << s({Step::PressBody, Step::MoveNear, Step::Release})
            << st({State::PressedOnControl, State::PressedOnControl, State::Idle}) << false;
        QTest::newRow("a body drag moves the control")
            << s({Step::PressBody, Step::MoveFar, Step::Release})
            << st({State::PressedOnControl, State::DraggingBody, State::Idle}) << true;
        QTest::newRow("a handle drag resizes it")
            << s({Step::PressHandle, Step::MoveFar, Step::Release})
            << st({State::DraggingHandle, State::DraggingHandle, State::Idle}) << true;
        QTest::newRow("Escape cancels a body drag until the button is up")
            << s({Step::PressBody, Step::MoveFar, Step::Escape, Step::MoveFar, Step::Release})
            << st({State::PressedOnControl, State::DraggingBody, State::CancelledUntilButtonsUp,
                   State::CancelledUntilButtonsUp, State::Idle})
            << false;
        QTest::newRow("a popup cancels a handle drag")
            << s({Step::PressHandle, Step::MoveFar, Step::Popup, Step::Release, Step::ClickEmpty})
            << st({State::DraggingHandle, State::DraggingHandle, State::CancelledUntilButtonsUp,
                   State::CancelledUntilButtonsUp, State::Idle})
            << false;
        QTest::newRow("Ctrl on the move handle is a press on the body, no drag")
            << s({Step::CtrlPressMiddle, Step::MoveFar, Step::Release, Step::ClickEmpty})
            << st({State::CancelledUntilButtonsUp, State::CancelledUntilButtonsUp, State::CancelledUntilButtonsUp,
                   State::Idle})
            << false;
        QTest::newRow("a band on the empty area")
            << s({Step::PressEmpty, Step::MoveFar, Step::Release})
            << st({State::DrawingBand, State::DrawingBand, State::Idle}) << false;
        QTest::newRow("a popup drops the band")
            << s({Step::PressEmpty, Step::MoveFar, Step::Popup, Step::MoveFar, Step::Release})
            << st({State::DrawingBand, State::DrawingBand, State::Idle, State::Idle, State::Idle}) << false;
    }
    void states()
    {
        QFETCH(QList<int>, steps);
        QFETCH(QList<int>, states);
        QFETCH(bool, changed);
        const ControlGeometry before = ControlGeometry::of(document().design().control(label));
        for (qsizetype i = 0; i < steps.size(); ++i) {
            run(Step(steps[i]));
            QCOMPARE(surface->gesture().state(), State(states[i]));
            // Only a drag holds the pointer.
            QCOMPARE(surface->gesture().pointerCapture().has_value(),
                     State(states[i]) == State::DraggingHandle || State(states[i]) == State::DraggingBody);
        }
        QCOMPARE(ControlGeometry::of(document().design().control(label)) != before, changed);
        QCOMPARE(document().undoStack()->count(), changed ? 1 : 0);
        QVERIFY(!surface->sizer()->dragging());
        QCOMPARE(surface->renderedImage(), test::freshRender(*surface, prompts));
    }

    // An edit of the design under a drag cancels it, whichever view made it:
    // the release would write over it.
    void anEditUnderADragCancelsIt()
    {
        document().setWords(label, QStringLiteral("Other"), QStringLiteral("Change Text"));
        run(Step::PressHandle);
        run(Step::MoveFar);
        QCOMPARE(surface->gesture().state(), State::DraggingHandle);
        run(Step::Undo);
        QCOMPARE(surface->gesture().state(), State::CancelledUntilButtonsUp);
        QVERIFY(!surface->sizer()->dragging());
        run(Step::Release);
        run(Step::ClickEmpty);
        QCOMPARE(surface->gesture().state(), State::Idle);
        QCOMPARE(document().undoStack()->index(), 0);
        QCOMPARE(document().design().control(label).Width, 900.f);
    }
};

QTEST_MAIN(GestureTest)
#include "GestureTest.moc"
