#pragma once

#include "core/FormSettings.h"

#include "document/UndoHistory.h"

namespace vantrel {

class Document;

// Another caption or outer size for the design window, typed in rather than
// dragged: the window follows on redo and goes back on undo.
class WindowCommand : public UndoStep {
public:
    WindowCommand(Document &document, const FormSettings &before, const FormSettings &after, const QString &text);

    void redo() override;
    void undo() override;
    qint64 keptBytes() const override
    {
        return sizeof(*this) + heapBytesOf(m_before.caption) + heapBytesOf(m_after.caption);
    }

private:
    Document &m_document;
    FormSettings m_before;
    FormSettings m_after;
};

} // namespace vantrel
