#include "document/UndoHistory.h"

#include <QSignalBlocker>
#include <memory>
#include <optional>
#include <utility>

namespace vantrel {

qint64 heapBytesOf(const DesignState &state)
{
    qint64 bytes = heapBytesOf(state.stacking);
    for (const std::vector<DesignControl> &pool : state.elements) {
        bytes += heapBytesOf(pool);
        for (const DesignControl &c : pool)
            bytes += heapBytesOf(c.words) + heapBytesOf(c.toolTip);
    }
    return bytes;
}

namespace {

qint64 textBytesOf(const QUndoCommand &command)
{
    return heapBytesOf(command.text()) + heapBytesOf(command.actionText());
}

// The text as QUndoCommand::setText takes it, action text included.
QString fullTextOf(const QUndoCommand &command)
{
    return command.actionText() == command.text() ? command.text()
                                                   : command.text() + QLatin1Char('\n') + command.actionText();
}

} // namespace

// A step on the stack: it does, undoes and merges the step it wraps, and
// keeps the history's count of bytes up to date with it.
class KeptStep final : public QUndoCommand {
public:
    // stepBytes: what the step keeps, as last counted. A step is counted
    // when it is done, undone or merged; one carried over as the stack is
    // rebuilt keeps its count, as counting again would walk a whole design
    // for each opened file still on the stack.
    KeptStep(UndoHistory &history, std::unique_ptr<QUndoCommand> step, qint64 stepBytes)
        : QUndoCommand(fullTextOf(*step)), m_history(history), m_step(std::move(step))
    {
        follow(stepBytes);
    }
    ~KeptStep() override { m_history.m_kept -= m_bytes; }
    Q_DISABLE_COPY_MOVE(KeptStep)

    void redo() override
    {
        if (m_history.m_rebuilding)
            return;
        m_step->redo();
        follow();
    }
    void undo() override
    {
        if (m_history.m_rebuilding)
            return;
        m_step->undo();
        follow();
    }
    int id() const override { return m_history.m_rebuilding ? -1 : m_step->id(); }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = dynamic_cast<const KeptStep *>(other);
        if (!next || !m_step->mergeWith(next->m_step.get()))
            return false;
        follow();
        return true;
    }

    const QUndoCommand *step() const { return m_step.get(); }
    qint64 bytes() const { return m_bytes; }
    // The wrapped step, taken out with what it keeps: this wrapper is left empty.
    std::pair<std::unique_ptr<QUndoCommand>, qint64> release()
    {
        m_history.m_kept -= m_bytes;
        m_bytes = 0;
        return {std::move(m_step), m_stepBytes};
    }

private:
    void follow(std::optional<qint64> stepBytes = {})
    {
        if (text() != m_step->text() || actionText() != m_step->actionText())
            setText(fullTextOf(*m_step));
        setObsolete(m_step->isObsolete());
        if (!stepBytes) {
            const auto *counted = dynamic_cast<const UndoStep *>(m_step.get());
            // A step that cannot tell is taken as a small one.
            stepBytes = counted ? counted->keptBytes() : qint64(sizeof(QUndoCommand)) + 64;
        }
        m_stepBytes = *stepBytes;
        const qint64 bytes = qint64(sizeof(KeptStep)) + textBytesOf(*this) + textBytesOf(*m_step) + m_stepBytes;
        m_history.m_kept += bytes - m_bytes;
        m_bytes = bytes;
    }

    UndoHistory &m_history;
    std::unique_ptr<QUndoCommand> m_step;
    qint64 m_stepBytes = 0; // what the step itself keeps, as it last told
    qint64 m_bytes = 0;
};

UndoHistory::UndoHistory(QObject *parent) : QUndoStack(parent) {}

UndoHistory::~UndoHistory()
{
    // The wrappers count down into this object: they go while it is whole.
    const QSignalBlocker quiet(this);
    clear();
}

void UndoHistory::push(QUndoCommand *step)
{
    // Counted as QUndoStack::push does it, right after, and not before as
    // well: counting an opened file's step walks a whole design.
    QUndoStack::push(new KeptStep(*this, std::unique_ptr<QUndoCommand>(step), qint64(0)));
    keepWithinBudget();
}

void UndoHistory::setBudget(qint64 bytes)
{
    m_budget = bytes;
    keepWithinBudget();
}

const QUndoCommand *UndoHistory::step(int index) const
{
    const QUndoCommand *on = command(index);
    const auto *kept = dynamic_cast<const KeptStep *>(on);
    return kept ? kept->step() : on;
}

void UndoHistory::keepWithinBudget()
{
    if (m_kept <= m_budget)
        return;
    // The oldest go first; the step last done stays, and so do those to redo.
    const int newest = index() - 1;
    qint64 over = m_kept - m_budget;
    int steps = 0;
    while (over > 0 && steps < newest) {
        const auto *kept = dynamic_cast<const KeptStep *>(command(steps));
        over -= kept ? kept->bytes() : 0;
        ++steps;
    }
    if (steps > 0)
        dropOldest(steps);
}

void UndoHistory::dropOldest(int steps)
{
    const int total = count();
    const int at = index();
    const int clean = cleanIndex();
    std::vector<KeptStep *> wrappers;
    for (int i = steps; i < total; ++i) {
        auto *kept = dynamic_cast<KeptStep *>(const_cast<QUndoCommand *>(command(i)));
        // A step pushed past this class cannot be carried over: rather than
        // lose it, everything stays.
        Q_ASSERT_X(kept, "UndoHistory", "a step was pushed onto the stack around UndoHistory::push");
        if (!kept)
            return;
        wrappers.push_back(kept);
    }
    std::vector<std::pair<std::unique_ptr<QUndoCommand>, qint64>> carried;
    carried.reserve(wrappers.size());
    for (KeptStep *kept : wrappers)
        carried.push_back(kept->release());
    {
        // The design stays as it is, and so do the step to undo, the step to
        // redo and whether the design is clean: nobody needs to hear of it
        // but those that follow the index.
        const QSignalBlocker quiet(this);
        m_rebuilding = true;
        clear();
        for (auto &[step, stepBytes] : carried)
            QUndoStack::push(new KeptStep(*this, std::move(step), stepBytes));
        if (clean >= steps) {
            setIndex(clean - steps);
            setClean();
        } else {
            // The saved state is gone from the history: no undo or redo can
            // come back to it.
            resetClean();
        }
        setIndex(at - steps);
        m_rebuilding = false;
    }
    emit indexChanged(index());
}

} // namespace vantrel
