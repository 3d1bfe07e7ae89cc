#pragma once

#include "core/Design.h"

#include "document/UndoHistory.h"

#include <vector>

namespace vantrel {

// One text of several controls set at once: their words (a caption or a
// text) or their tooltips. Undo gives each control its own text back.
class TextsCommand : public UndoStep {
public:
    enum class Field { Words, ToolTip };
    TextsCommand(Design &design, Field field, std::vector<ControlRef> controls, const QString &value,
                 const QString &text);

    void redo() override;
    void undo() override;
    qint64 keptBytes() const override;

private:
    void write(ControlRef ref, const QString &value);

    Design &m_design;
    Field m_field;
    std::vector<ControlRef> m_controls;
    std::vector<QString> m_before;
    QString m_after;
};

} // namespace vantrel
