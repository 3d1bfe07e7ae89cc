#pragma once

#include "core/FileLoad.h"
#include "core/TwipScale.h"
#include "core/DesignDocument.h"
#include "core/WholeFile.h"
#include "dlgfile/DialogFileReader.h"

#include <QLocale>
#include <QString>

namespace vantrel {

// Whether a path names a design file: it ends in ".vwd", in any letter case.
// Every other path is a dialog description file.
bool isDesignFilePath(const QString &path);

// A file to be loaded, read once: what it holds goes by its name and its
// content, and the bytes read are the ones loaded.
struct DocumentFile {
    QString path;
    WholeFile whole;

    // Loaded in place of the design: a design file, or a window description
    // exported before (Interface.xml: not a design file, and its content
    // starts like XML, see startsLikeXml). Any other file, also one that
    // cannot be read, is a dialog file, whose controls are added.
    bool replacesDesign() const;
};
DocumentFile readDocumentFile(const QString &path);

// A dialog file already read, or the fault that kept it from being read,
// in the dialog reader's words.
DialogFileLoad loadDialogFile(const DocumentFile &file, const QLocale &locale, const TwipScale &screen);

// Reads a design file, a window description exported before (by its
// content: see startsLikeXml), or a dialog description file, into the
// document it describes, or one message for the user. A dialog file's
// controls are made on an empty design; its form block gives the window,
// and without one the window is `windowWithoutForm`. A window description
// has no place for the window: it keeps the place of `windowWithoutForm`. Numbers of a dialog file use the locale's
// decimal point; the screen's scale decides which window sizes it can show.
FileLoad<DesignDocument> loadDocument(const QString &path, const FormSettings &windowWithoutForm,
                                      const QLocale &locale, const TwipScale &screen);
FileLoad<DesignDocument> loadDocument(const DocumentFile &file, const FormSettings &windowWithoutForm,
                                      const QLocale &locale, const TwipScale &screen);

} // namespace vantrel
