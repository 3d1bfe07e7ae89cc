#pragma once

#include "core/FileLoad.h"
#include "core/TwipScale.h"
#include "core/DesignDocument.h"

#include <QLocale>
#include <QString>

namespace vantrel {

// Whether a path names a design file: it ends in ".vwd", in any letter case.
// Every other path is a dialog description file.
bool isDesignFilePath(const QString &path);

// Whether a path names a file that is read as an exported window
// description (Interface.xml): not a design file, and its content starts
// like XML (see startsLikeXml).
bool isInterfaceXmlFile(const QString &path);

// Reads a design file, a window description exported before (by its
// content: see startsLikeXml), or a dialog description file, into the
// document it describes, or one message for the user. A dialog file's
// controls are made on an empty design; its form block gives the window,
// and without one the window is `windowWithoutForm`. A window description
// has no place for the window: it keeps the place of `windowWithoutForm`. Numbers of a dialog file use the locale's
// decimal point; the screen's scale decides which window sizes it can show.
FileLoad<DesignDocument> loadDocument(const QString &path, const FormSettings &windowWithoutForm,
                                      const QLocale &locale, const TwipScale &screen);

} // namespace vantrel
