#pragma once

#include "core/AtomicFileWriter.h"

#include <QString>

namespace vantrel {

// Writes the text as UTF-16 little-endian with the byte-order mark FF FE
// and no terminating zero, through writeFileAtomically: the new file
// replaces any earlier one only once it is complete, and only where a
// regular file or nothing stands. mode may allow writing it in place.
FileWriteResult saveUnicode(const QString &text, const QString &fileName,
                            FileWriteMode mode = FileWriteMode::Atomic);

} // namespace vantrel
