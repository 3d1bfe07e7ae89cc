#pragma once

// Writing design files (*.vwd).
//
// A design file is plain UTF-8 JSON that keeps everything needed to go on
// with a design exactly where it was left: the surface window, the six
// counters, and every created element, deleted (hidden) ones included, in
// stacking order, bottom first. Each element stands on a line of its own, so
// that a change to one control is a change to one line:
//
//     {
//         "format": "Vantrel Window Designer design",
//         "version": 1,
//         "window": {
//             "caption": "New Dialog",
//             "left": 2745,
//             "top": 3135,
//             "width": 6765,
//             "height": 4200
//         },
//         "counters": {
//             "Label": 1,
//             ...
//         },
//         "elements": [
//             {"kind": "Label", "index": 1, "left": 3142, "top": 2002, "width": 480, "height": 195, "words": "Label 1", "toolTip": "", "visible": true}
//         ]
//     }
//
// Twips are written so that every float reads back bit for bit (see
// DesignFileFormat.h). DesignFileReader.h reads the files back.

#include "core/DesignDocument.h"
#include "core/AtomicFileWriter.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace vantrel {

// The whole file. The document's state must be consistent.
QByteArray designFileBytes(const DesignDocument &document);

// Writes the file at path through writeFileAtomically: an existing file
// there is replaced only once the new one is complete, so a failed save
// leaves it whole, unless mode allows writing it in place.
FileWriteResult saveDesignFile(const DesignDocument &document, const QString &path,
                               FileWriteMode mode = FileWriteMode::Atomic);

// Controls taken out of a design, as the clipboard carries them: the
// format's version and the design file's element records, in the order
// given, one to a line:
//
//     {
//         "version": 1,
//         "elements": [
//             {"kind": "Label", "index": 1, "left": 3142, ...}
//         ]
//     }
QByteArray controlRecordsBytes(const std::vector<DesignControl> &controls);

} // namespace vantrel
