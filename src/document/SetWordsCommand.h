#pragma once

#include "core/Design.h"
#include "document/UndoHistory.h"

namespace vantrel {

// A new caption or text for one control.
class SetWordsCommand : public UndoStep {
public:
    SetWordsCommand(Design &design, ControlRef ref, const QString &words, const QString &text);

    void redo() override;
    void undo() override;
    qint64 keptBytes() const override;

private:
    Design &m_design;
    ControlRef m_ref;
    QString m_before;
    QString m_after;
};

} // namespace vantrel
