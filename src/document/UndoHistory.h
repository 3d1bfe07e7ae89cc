#pragma once

#include "core/DesignState.h"

#include <QString>
#include <QUndoCommand>
#include <QUndoStack>
#include <vector>

namespace vantrel {

// A step of the undo history that can tell how much memory it keeps: the
// history counts it against its budget.
class UndoStep : public QUndoCommand {
public:
    using QUndoCommand::QUndoCommand;
    // An estimate, in bytes, of what the step holds: itself and what it owns
    // on the heap. Shared data counts in full, so the estimate errs high.
    virtual qint64 keptBytes() const = 0;
};

// What a value keeps on the heap, for keptBytes().
inline qint64 heapBytesOf(const QString &text) { return text.isNull() ? 0 : 16 + 2 * qint64(text.capacity()); }
template <typename T>
qint64 heapBytesOf(const std::vector<T> &values)
{
    return qint64(values.capacity()) * qint64(sizeof(T));
}
qint64 heapBytesOf(const DesignState &state);

// The undo stack, within a memory budget. When a new step takes the steps
// kept past the budget, the oldest ones are dropped (never the newest), so
// Undo stops earlier; no sequence of edits can take the machine's memory.
// A design whose saved state was among the dropped steps cannot come back to
// it by undoing, and so stays unsaved until it is saved again.
//
// A QUndoStack cannot drop its oldest steps (its undo limit is a count, and
// may only be set while it is empty), so each step goes in wrapped, and
// dropping rebuilds the stack from the wrapped steps it keeps, which are
// neither done nor undone again by that.
class UndoHistory : public QUndoStack {
    Q_OBJECT
public:
    static constexpr qint64 defaultBudget = qint64(256) * 1024 * 1024;

    explicit UndoHistory(QObject *parent = nullptr);
    ~UndoHistory() override;

    // Every step goes on through here (QUndoStack::push is not virtual):
    // done, merged with the one before it as QUndoStack does, and counted.
    void push(QUndoCommand *step);

    qint64 budget() const { return m_budget; }
    // A new budget, kept at once.
    void setBudget(qint64 bytes);
    // What the steps on the stack keep now, by their own estimates.
    qint64 keptBytes() const { return m_kept; }
    // The step at an index as it was pushed (command() gives its wrapper).
    const QUndoCommand *step(int index) const;

private:
    friend class KeptStep;

    void keepWithinBudget();
    void dropOldest(int steps);

    qint64 m_budget = defaultBudget;
    qint64 m_kept = 0;
    bool m_rebuilding = false; // steps go back on the stack without being done again
};

} // namespace vantrel
