#pragma once

#include "core/AtomicFileWriter.h"
#include "xmlfile/InterfaceXml.h"

#include <QString>
#include <QStringView>

namespace vantrel {

// The file the export writes: the folder, then "/Interface.xml". The folder
// is taken as given, so a folder ending in a separator gives a doubled one,
// which the file system reads as one.
QString interfaceXmlPath(const QString &folder);

// The outcome of making the document and writing it to a file.
struct InterfaceXmlWrite {
    bool built = false;   // the document could be made from the snapshot
    bool written = false; // and is now the whole content of the file
    QString reason;       // why not, when not written
    bool inPlacePossible = false; // see FileWriteResult
};

// Builds the document from the snapshot and writes it to path through the
// one atomic writer, so that a failure leaves an earlier file as it was
// (unless mode allows writing it in place).
InterfaceXmlWrite writeInterfaceXml(const ExportSnapshot &snapshot, const QString &path,
                                    QStringView decimalSeparator, FileWriteMode mode = FileWriteMode::Atomic);

// What the export tells the user afterwards, in one message box.
struct ExportReport {
    bool written = false;
    // The document was made but the file could not be written there: another
    // folder may take it.
    bool fileRefused = false;
    // Only the folder stopped the write, and the file could be written in
    // place (see FileWriteResult); reason says why.
    bool inPlacePossible = false;
    QString reason;
    QString path;
    QString title;   // "... - Create XML" when written, "... - Error" otherwise
    QString message;
};

// Builds the document from the snapshot and writes it to interfaceXmlPath(folder).
ExportReport exportInterfaceXml(const ExportSnapshot &snapshot, const QString &folder,
                                QStringView decimalSeparator, FileWriteMode mode = FileWriteMode::Atomic);

} // namespace vantrel
