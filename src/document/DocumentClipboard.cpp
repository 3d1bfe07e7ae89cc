// The document's clipboard edits: what Copy takes, Paste, and Cut.

#include "document/Document.h"

#include "core/ArrangeMath.h"
#include "core/ControlPool.h"
#include "core/GeometryLimits.h"
#include "document/DeleteControlsCommand.h"
#include "document/PasteControlsCommand.h"

#include <QUndoStack>
#include <algorithm>

namespace vantrel {

namespace {

// A paste far out keeps to where a design may hold a place, so that what
// the program saves always opens again.
float movedWithinLimit(float value, float by)
{
    // The sum is taken in double, so a large dx near the float range cannot overflow before the
    // clamp to ±geometryLimitTwips.
    return float(std::clamp(double(value) + by, -double(geometryLimitTwips), double(geometryLimitTwips)));
}

} // namespace

std::vector<DesignControl> Document::selectedRecords() const
{
    // visibleOf drops selected controls that do not show, and sorting by stacking position puts
    // the bottom control first.
    std::vector<ControlRef> shown = visibleOf(m_design, m_selection.controls());
    std::sort(shown.begin(), shown.end(), [this](ControlRef a, ControlRef b) {
        return m_design.stackingPosition(a) < m_design.stackingPosition(b);
    });
    std::vector<DesignControl> records;
    records.reserve(shown.size());
    for (const ControlRef &ref : shown)
        records.push_back(m_design.control(ref));
    return records;
}

Document::PasteOutcome Document::paste(const std::vector<DesignControl> &records, float dx, float dy,
                                       const QString &undoText)
{
    if (records.empty())
        return PasteOutcome::NothingToPaste;
    // Counts the records of each kind, then checks them against that kind's room left, maxIndex
    // minus its counter. With maxIndex 100, counter 98 and three wanted, 3 > 2 gives PoolFull, and
    // no step is pushed, so a paste never happens in part.
    std::array<qsizetype, controlKindCount> wanted{};
    for (const DesignControl &r : records)
        ++wanted[kindSlot(r.kind)];
    for (ControlKind kind : allControlKinds) {
        if (wanted[kindSlot(kind)] > ControlPool::maxIndex - m_design.counter(kind))
            return PasteOutcome::PoolFull;
    }
    std::vector<DesignControl> made;
    made.reserve(records.size());
    for (const DesignControl &r : records) {
        // A fresh record: only kind, place, size, words and tooltip are taken from the copied one,
        // and every other field keeps its default.
        DesignControl c;
        c.kind = r.kind;
        c.Left = movedWithinLimit(r.Left, dx);
        c.Top = movedWithinLimit(r.Top, dy);
        c.Width = r.Width;
        c.Height = r.Height;
        c.words = r.words;
        c.toolTip = r.toolTip;
        made.push_back(std::move(c));
    }
    auto *command = new PasteControlsCommand(m_design, std::move(made), undoText);
    m_undoStack->push(command);
    // Read after push, because QUndoStack::push runs redo, and that is where the controls are
    // made.
    const std::vector<ControlRef> created = command->created();
    // Several controls are selected only in design mode.
    if (m_designMode)
        selectOnlyThese(created, created.front());
    else
        selectOnly(created.front());
    return PasteOutcome::Pasted;
}

void Document::cutSelection()
{
    const std::vector<ControlRef> shown = visibleOf(m_design, m_selection.controls());
    // With no shown control selected, Cut pushes no step and leaves the selection as it is.
    if (shown.empty())
        return;
    m_undoStack->push(new DeleteControlsCommand(m_design, shown, QStringLiteral("Cut")));
    clearSelection();
}

} // namespace vantrel
