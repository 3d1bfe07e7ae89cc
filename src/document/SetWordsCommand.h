#pragma once

#include "core/Design.h"

#include <QUndoCommand>

namespace vantrel {

// A new caption or text for one control.
class SetWordsCommand : public QUndoCommand {
public:
    SetWordsCommand(Design &design, ControlRef ref, const QString &words, const QString &text);

    void redo() override;
    void undo() override;

private:
    Design &m_design;
    ControlRef m_ref;
    QString m_before;
    QString m_after;
};

} // namespace vantrel
