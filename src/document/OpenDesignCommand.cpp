/*
 * Makes opening a design one undo step by trading places with the shown design. The command holds
 * the design state and the file path that are not shown, and each redo or undo swaps them with the
 * document's, so the same members serve both ways. Redo shows the opened window and the file's
 * export texts. Undo shows the window and texts from before, read through the offered callback
 * when the command is made.
 */
#include "document/OpenDesignCommand.h"

#include "document/Document.h"

#include <utility>

namespace vantrel {

OpenDesignCommand::OpenDesignCommand(Document &document, FormSettings window, DesignState state,
                                     QString openedPath)
    : UndoStep(QStringLiteral("Open")), m_document(document), m_windowBefore(document.window()),
      m_windowAfter(std::move(window)), m_stateNotShown(std::move(state)), m_otherPath(std::move(openedPath))
{
}

OpenDesignCommand::OpenDesignCommand(Document &document, FormSettings window, DesignState state, QString openedPath,
                                     const ExportTexts &texts, OfferedTexts offered)
    : OpenDesignCommand(document, std::move(window), std::move(state), std::move(openedPath))
{
    m_offered = std::move(offered);
    // The texts before are read once, at construction; when no reader is set, they stay
    // default-constructed.
    if (m_offered.read)
        m_textsBefore = m_offered.read();
    m_textsAfter = texts;
}

void OpenDesignCommand::swapIn(const FormSettings &window, const ExportTexts &texts)
{
    const Design::Batch batch(m_document.design());
    m_document.swapDesign(window, m_stateNotShown);
    // The copy is needed because m_otherPath is overwritten before setFilePath. Redo with "a"
    // shown and "b" opened ends with path "b" and m_otherPath "a", and undo reverses this.
    const QString shownPath = m_otherPath;
    m_otherPath = m_document.filePath();
    m_document.setFilePath(shownPath);
    if (m_offered.offer)
        m_offered.offer(texts);
}

void OpenDesignCommand::redo() { swapIn(m_windowAfter, m_textsAfter); }

void OpenDesignCommand::undo() { swapIn(m_windowBefore, m_textsBefore); }

qint64 OpenDesignCommand::keptBytes() const
{
    // Counts the heap held by the hidden state and the strings, so the history can keep within its
    // memory budget.
    return qint64(sizeof(*this)) + heapBytesOf(m_stateNotShown) +
           heapBytesOf(m_windowBefore.caption) + heapBytesOf(m_windowAfter.caption) + heapBytesOf(m_otherPath);
}

} // namespace vantrel
