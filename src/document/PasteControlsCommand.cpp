/*
 * Pastes controls from records. The first redo creates each element, fills it in from its record
 * and keeps the element as made in place of the record. Later redos append those kept elements
 * again. Undo hides and removes them, newest first.
 */
#include "document/PasteControlsCommand.h"

namespace vantrel {

PasteControlsCommand::PasteControlsCommand(Design &design, std::vector<DesignControl> records, const QString &text)
    : UndoStep(text), m_design(design), m_controls(std::move(records))
{
}

void PasteControlsCommand::redo()
{
    // Each new control is one change, however many writes make it.
    const Design::Batch batch(m_design, qsizetype(m_controls.size()));
    if (!m_made) {
        for (DesignControl &c : m_controls) {
            const std::optional<ControlRef> ref = m_design.createElement(c.kind);
            Q_ASSERT(ref); // the document checked the pools' room
            m_design.setGeometry(*ref, c.Left, c.Top, c.Width, c.Height);
            m_design.setWords(*ref, c.words);
            m_design.setToolTip(*ref, c.toolTip);
            m_design.setVisible(*ref, true);
            // From here on the record is the element itself, its ref included, which created() and
            // every later redo use.
            c = m_design.control(*ref);
        }
        m_made = true;
        return;
    }
    // Redos after the first append the kept elements hidden and then show each, in the records'
    // order, which is the reverse of the order undo took them out in.
    for (const DesignControl &c : m_controls) {
        DesignControl hidden = c;
        hidden.visible = false;
        m_design.appendElement(hidden);
        m_design.setVisible(c.ref(), true);
    }
}

void PasteControlsCommand::undo()
{
    const Design::Batch batch(m_design, qsizetype(m_controls.size()));
    // Newest first, so removeLastElement takes each record's own element: two buttons made as 5
    // and then 6 go as 6, then 5.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        m_design.setVisible(it->ref(), false);
        m_design.removeLastElement(it->kind);
    }
}

std::vector<ControlRef> PasteControlsCommand::created() const
{
    std::vector<ControlRef> refs;
    refs.reserve(m_controls.size());
    for (const DesignControl &c : m_controls)
        refs.push_back(c.ref());
    return refs;
}

qint64 PasteControlsCommand::keptBytes() const
{
    qint64 bytes = qint64(sizeof(*this)) + heapBytesOf(m_controls);
    for (const DesignControl &c : m_controls)
        bytes += heapBytesOf(c.words) + heapBytesOf(c.toolTip);
    return bytes;
}

} // namespace vantrel
