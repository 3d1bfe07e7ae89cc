/*
 * Writes one value into a field of many controls. The old text of each is kept in the same order
 * as the controls, so undo can pair them by index.
 */
#include "document/TextsCommand.h"

namespace vantrel {

TextsCommand::TextsCommand(Design &design, Field field, std::vector<ControlRef> controls, const QString &value,
                           const QString &text)
    : UndoStep(text), m_design(design), m_field(field), m_controls(std::move(controls)), m_after(value)
{
    m_before.reserve(m_controls.size());
    for (const ControlRef &ref : m_controls) {
        const DesignControl &c = design.control(ref);
        // The field chosen here decides which text is kept, and write() then writes that same
        // field.
        m_before.push_back(field == Field::Words ? c.words : c.toolTip);
    }
}

void TextsCommand::write(ControlRef ref, const QString &value)
{
    if (m_field == Field::Words)
        m_design.setWords(ref, value);
    else
        m_design.setToolTip(ref, value);
}

qint64 TextsCommand::keptBytes() const
{
    qint64 bytes = sizeof(*this) + heapBytesOf(m_controls) + heapBytesOf(m_before) + heapBytesOf(m_after);
    for (const QString &text : m_before)
        bytes += heapBytesOf(text);
    return bytes;
}

void TextsCommand::redo()
{
    const Design::Batch batch(m_design, qsizetype(m_controls.size()));
    for (const ControlRef &ref : m_controls)
        write(ref, m_after);
}

void TextsCommand::undo()
{
    const Design::Batch batch(m_design, qsizetype(m_controls.size()));
    // m_before[i] belongs to m_controls[i], as the constructor filled both in one loop.
    for (size_t i = 0; i < m_controls.size(); ++i)
        write(m_controls[i], m_before[i]);
}

} // namespace vantrel
