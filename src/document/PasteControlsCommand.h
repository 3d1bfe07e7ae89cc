#pragma once

#include "core/Design.h"
#include "document/UndoHistory.h"

#include <vector>

namespace vantrel {

// Paste and Duplicate: new controls made from records. Each gets the next
// number of its kind, on top of the stacking order in the records' order.
// Undo takes them out again, lowering the counters, so the next add gets
// the same numbers; redo brings back the very elements the paste made.
class PasteControlsCommand : public UndoStep {
public:
    // records: kind, place, size, words and tooltip of each new control;
    // their indices are not used. Every kind's pool must have room.
    PasteControlsCommand(Design &design, std::vector<DesignControl> records, const QString &text);

    void redo() override;
    void undo() override;
    qint64 keptBytes() const override;

    // The new controls, in the records' order.
    std::vector<ControlRef> created() const;

private:
    Design &m_design;
    std::vector<DesignControl> m_controls; // the records, then the elements as made
    bool m_made = false;
};

} // namespace vantrel
