/*
 * Counts the line feeds between the last position asked for and this one, then carries on from
 * there.
 */
#include "dlgfile/LineCounter.h"

namespace vantrel {

int LineCounter::lineAt(qsizetype position)
{
    Q_ASSERT(position >= m_position && position <= m_text.size());
    m_line += static_cast<int>(m_text.sliced(m_position, position - m_position).count(u'\n'));
    m_position = position;
    return m_line;
}

} // namespace vantrel
