#pragma once

// Reading Interface.xml back: the export's mapping, backwards.
//
// A document is read as a whole or not at all, like the other two readers:
// every fault is found before the design is handed out.
//
//     const FileLoad<DesignDocument> load = loadInterfaceXml(path, surface.formSettings());
//     if (!load.succeeded()) {
//         // show load.errorMessage()
//         return;
//     }
//
// What comes back:
// - each Control is the element of its kind's pool that its Id names, at
//   Left, Top and Width x 22.5 twips, as high as the add command makes that
//   kind, visible, worded by its Caption (a text box's words stay empty);
// - each kind's counter is its largest index, and the indices below it that
//   the document does not name are there as deleted (hidden) controls, so
//   that the next add gets the next number and the Ids stay as they were;
// - the window is Width x 22.5 by Height x 20.5 twips, captioned by the
//   document's caption, at the place of `placeFrom` (the document has none);
// - the caption and window ID, for the next export.
//
// Elements and attributes the export never writes are passed over.

#include "core/FileLoad.h"
#include "core/FormSettings.h"
#include "core/TwipScale.h"
#include "core/DesignDocument.h"

#include <QByteArray>
#include <QString>

namespace vantrel {

// Whether a file's bytes are to be read as an XML document rather than as a
// dialog file: UTF-16 with a byte-order mark, or text whose first character
// that is not blank (after a UTF-8 byte-order mark) is "<". A dialog file
// never starts so, and an XML file that is no window description is then
// refused by the reader for what it is.
bool startsLikeXml(const QByteArray &bytes);

// Reads the whole file. Fails, with one message naming the file, the line
// and the fault, when the file cannot be read, is not UTF-8 or UTF-16 text,
// is not well-formed XML, has another root than Interfaces, has no Window or
// more than one, names an unknown xsi:type, has an Id without its kind's
// prefix or with an index outside 1..32767, repeats an Id, lacks a Position
// or gives one that is not made of numbers, gives a value that is not finite
// or lies beyond geometryLimitTwips, or a window size that no window can
// have on the screen whose scale is given: less than one pixel, or more than
// maxWindowPixels.
FileLoad<DesignDocument> loadInterfaceXml(const QString &path, const FormSettings &placeFrom,
                                          const TwipScale &screen = {});

// The same for a file's bytes already in memory; fileName is only used in
// the message.
FileLoad<DesignDocument> readInterfaceXml(const QByteArray &bytes, const QString &fileName,
                                          const FormSettings &placeFrom, const TwipScale &screen = {});

} // namespace vantrel
