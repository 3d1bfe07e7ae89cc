#include "surface/ControlCommands.h"

#include "core/ProgramInfo.h"
#include "widgets/Prompts.h"
#include "sizer/ControlSizer.h"
#include "document/Document.h"
#include "surface/DesignSurface.h"

#include <QCursor>

namespace vantrel {

namespace {
enum ContextItem { ItemText = 1, ItemSeparator = 2, ItemDelete = 3 };
}

bool ControlCommands::hasCaptionPrompt(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::CheckBox || kind == ControlKind::Button;
}

void ControlCommands::press(ControlRef ref, Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        if (m_document.designMode() && m_surface.sizer())
            m_surface.sizer()->AttachControl(ref);
    } else if (button == Qt::RightButton) {
        // Text and edit boxes are pictures on the surface, not live boxes, so
        // there is no native edit menu of theirs to keep from showing.
        ControlContextMenu(ref);
    }
}

void ControlCommands::release(ControlRef ref, Qt::MouseButton button)
{
    if (button != Qt::RightButton || !hasCaptionPrompt(ref.kind))
        return;
    const QString caption = m_document.design().control(ref).words;
    const QString answer = m_prompts.inputBox(&m_surface, QStringLiteral("Enter new Caption"),
                                              QStringLiteral("New Caption"), caption);
    if (!answer.isEmpty())
        m_document.setWords(ref, answer, QStringLiteral("Change Caption"));
}

void ControlCommands::ControlContextMenu(ControlRef ctl, std::optional<QPoint> at)
{
    // The words are read before the menu opens; "Text" offers them as they were then.
    const bool textBox = isTextBoxKind(ctl.kind);
    const QString words = m_document.design().control(ctl).words;
    const QStringList items{QStringLiteral("Text"), QStringLiteral("-"), QStringLiteral("Delete")};
    // The menu opens where the pointer is now, which is where it was pressed.
    const int chosen = m_prompts.popupMenu(&m_surface, items, at.value_or(QCursor::pos()));
    if (!m_document.design().exists(ctl))
        return; // taken away while the menu was open
    if (chosen == ItemText)
        askForText(ctl, textBox, words);
    else if (chosen == ItemDelete)
        remove(ctl);
}

void ControlCommands::editText(ControlRef ctl)
{
    askForText(ctl, isTextBoxKind(ctl.kind), m_document.design().control(ctl).words);
}

void ControlCommands::askForText(ControlRef ctl, bool textBox, const QString &words)
{
    if (textBox) {
        m_prompts.messageBox(&m_surface, QStringLiteral("This feature is not available for this control"),
                             ProgramInfo::titleWith(QStringLiteral(" - Textbox")), Prompts::Icon::Exclamation,
                             Prompts::Buttons::Ok);
        return;
    }
    const QString answer =
        m_prompts.inputBox(&m_surface, QStringLiteral("Enter new Text"), QStringLiteral("New Text"), words);
    if (!answer.isEmpty())
        m_document.setWords(ctl, answer, QStringLiteral("Change Text"));
}

void ControlCommands::remove(ControlRef ctl)
{
    const Selection &selection = m_document.selection();
    if (selection.size() > 1 && selection.contains(ctl)) {
        // One of several selected: it leaves the selection before it goes,
        // and the others stay selected, the handles on the one framed then.
        m_document.deselect(ctl);
        m_document.deleteControls({ctl});
        return;
    }
    m_document.deleteControls({ctl});
    // Whatever control is framed, its handles go, and the selection with them.
    if (m_surface.sizer())
        m_surface.sizer()->HideHandles();
    m_document.clearSelection();
}

} // namespace vantrel
