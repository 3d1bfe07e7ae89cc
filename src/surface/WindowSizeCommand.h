#pragma once

#include "document/UndoHistory.h"

#include <QSize>

namespace vantrel {

class DesignSurface;

// The user's resize of the design window, one step for one drag of its frame:
// the window's size goes into the export and the design file. Undo and redo
// give the window its size back, in pixels of its client area.
class WindowSizeCommand : public UndoStep {
public:
    // continuesGesture: the resize goes on the one made just before, and
    // merges with its step.
    WindowSizeCommand(DesignSurface &surface, QSize before, QSize after, bool continuesGesture);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;
    qint64 keptBytes() const override { return sizeof(*this); }

private:
    DesignSurface &m_surface;
    QSize m_before;
    QSize m_after;
    bool m_continuesGesture;
    bool m_firstRun = true;
};

} // namespace vantrel
