#include "document/OpenDesignCommand.h"

#include "document/Document.h"

#include <utility>

namespace vantrel {

OpenDesignCommand::OpenDesignCommand(Document &document, FormSettings window, DesignState state,
                                     QString openedPath)
    : QUndoCommand(QStringLiteral("Open")), m_document(document), m_windowBefore(document.window()),
      m_stateBefore(document.design().state()), m_windowAfter(std::move(window)), m_stateAfter(std::move(state)),
      m_otherPath(std::move(openedPath))
{
}

void OpenDesignCommand::swapIn(const FormSettings &window, const DesignState &state)
{
    const Design::Batch batch(m_document.design());
    m_document.showDesign(window, state);
    const QString shownPath = m_otherPath;
    m_otherPath = m_document.filePath();
    m_document.setFilePath(shownPath);
}

void OpenDesignCommand::redo() { swapIn(m_windowAfter, m_stateAfter); }

void OpenDesignCommand::undo() { swapIn(m_windowBefore, m_stateBefore); }

} // namespace vantrel
