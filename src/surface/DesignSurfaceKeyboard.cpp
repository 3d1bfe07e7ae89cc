// The surface for a user without a mouse: Tab and Shift+Tab frame the
// controls one after another, Return does what Text does, and the Menu key
// or Shift+F10 opens the menu a right-click would.
#include "surface/DesignSurface.h"

#include "widgets/Prompts.h"
#include "surface/SurfaceGesture.h"

#include <QKeyEvent>

namespace vantrel {

bool DesignSurface::keyForKeyboardUse(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    // Ctrl+Tab and Alt+Tab belong to the window system and the focus chain.
    if (key == Qt::Key_Tab && modifiers == Qt::NoModifier) {
        if (!m_document.designMode())
            return false;
        frameNeighbour(true);
        return true;
    }
    if ((key == Qt::Key_Backtab || key == Qt::Key_Tab) && modifiers == Qt::ShiftModifier) {
        if (!m_document.designMode())
            return false;
        frameNeighbour(false);
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        const std::optional<ControlRef> framed = m_document.selection().framed();
        if (!m_document.designMode() || !framed)
            return false;
        editText(*framed);
        return true;
    }
    if ((key == Qt::Key_Menu && modifiers == Qt::NoModifier) || (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        openMenuAtFramed();
        return true;
    }
    return false;
}

// The next or previous control on show in stacking order, framed alone; past
// the last comes the first again.
void DesignSurface::frameNeighbour(bool forward)
{
    const std::vector<ControlRef> &stacking = design().stacking();
    const qsizetype count = qsizetype(stacking.size());
    if (count == 0)
        return;
    const std::optional<ControlRef> framed = m_document.selection().framed();
    qsizetype at = framed && design().exists(*framed) ? design().stackingPosition(*framed) : (forward ? -1 : count);
    for (qsizetype step = 0; step < count; ++step) {
        at = forward ? (at + 1) % count : (at - 1 + count) % count;
        const ControlRef ref = stacking[size_t(at)];
        if (design().control(ref).visible) {
            if (ref != framed || m_document.selection().size() != 1)
                m_document.selectOnly(ref);
            return;
        }
    }
}

void DesignSurface::openMenuAtFramed()
{
    const std::optional<ControlRef> framed = m_document.selection().framed();
    if (framed && design().exists(*framed) && design().control(*framed).visible) {
        openMenuFor(*framed);
        return;
    }
    m_gesture->cancel(); // a menu takes the pointer: whatever the mouse was doing ends here
    if (m_toolsMenu)
        m_prompts.popupExistingMenu(m_toolsMenu, mapToGlobal(QPoint(0, 0)));
}

void DesignSurface::openMenuFor(ControlRef ref)
{
    if (!design().exists(ref) || !design().control(ref).visible)
        return;
    m_gesture->cancel();
    // Inside the window, where the control shows.
    const QRect control = pixelRectOf(ref).intersected(rect());
    m_controlCommands.ControlContextMenu(ref, mapToGlobal(control.isEmpty() ? QPoint(0, 0) : control.topLeft()));
}

} // namespace vantrel
