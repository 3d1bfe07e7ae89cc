/*
 * Asks Linux to back the whole 2 MiB pages inside a memory range with huge pages; elsewhere it
 * does nothing.
 */
#include "core/LargePages.h"

#include <QtGlobal>
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace vantrel {

void preferLargePages(void *from, std::size_t bytes)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr quintptr largePage = quintptr(2) << 20;
    // Start rounds up and end rounds down to 2 MiB boundaries, so a range holding no whole page
    // gives no call.
    const quintptr start = (quintptr(from) + largePage - 1) & ~(largePage - 1);
    const quintptr end = (quintptr(from) + quintptr(bytes)) & ~(largePage - 1);
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#else
    Q_UNUSED(from);
    Q_UNUSED(bytes);
#endif
}

} // namespace vantrel
