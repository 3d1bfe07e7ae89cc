/*
 * Swaps the design a surface shows for another as one undoable step. The constructor records the
 * surface's current window settings and design state. Redo then shows the new ones and undo the
 * recorded ones, each inside a design batch. The file paths and any offered export texts follow
 * along.
 */
#include "surface/OpenDesignCommand.h"

#include "surface/DesignSurface.h"

#include <utility>

namespace vantrel {

OpenDesignCommand::OpenDesignCommand(DesignSurface &surface, FormSettings window, DesignState state,
                                     FilePaths paths)
    : UndoStep(QStringLiteral("Open")), m_surface(surface), m_windowBefore(surface.formSettings()),
      m_stateBefore(surface.design().state()), m_windowAfter(std::move(window)), m_stateAfter(std::move(state)),
      m_paths(std::move(paths))
{
}

OpenDesignCommand::OpenDesignCommand(DesignSurface &surface, FormSettings window, DesignState state, FilePaths paths,
                                     const ExportTexts &texts, OfferedTexts offered)
    : OpenDesignCommand(surface, std::move(window), std::move(state), std::move(paths))
{
    // The texts offered before are read here, when the command is made, so that undo can offer
    // them back; without read they stay default.
    m_offered = std::move(offered);
    if (m_offered.read)
        m_textsBefore = m_offered.read();
    m_textsAfter = texts;
}

void OpenDesignCommand::redo()
{
    // The batch lasts until redo returns, so it covers the path swap and the texts offered too.
    const Design::Batch batch(m_surface.design());
    m_surface.showDesign(m_windowAfter, m_stateAfter);
    if (m_paths.kept)
        std::swap(*m_paths.kept, m_paths.other);
    if (m_offered.offer)
        m_offered.offer(m_textsAfter);
}

void OpenDesignCommand::undo()
{
    const Design::Batch batch(m_surface.design());
    m_surface.showDesign(m_windowBefore, m_stateBefore);
    if (m_paths.kept)
        std::swap(*m_paths.kept, m_paths.other);
    if (m_offered.offer)
        m_offered.offer(m_textsBefore);
}

qint64 OpenDesignCommand::keptBytes() const
{
    // Counts the object itself plus the heap held by both states, both captions and the other
    // path; the export texts are not counted.
    return qint64(sizeof(*this)) + heapBytesOf(m_stateBefore) + heapBytesOf(m_stateAfter) +
           heapBytesOf(m_windowBefore.caption) + heapBytesOf(m_windowAfter.caption) + heapBytesOf(m_paths.other);
}

} // namespace vantrel
