#pragma once

#include "export/InterfaceXml.h"

#include <QString>
#include <QStringView>

namespace vantrel {

// The file the export writes: the folder, then "/Interface.xml". The folder
// is taken as given, so a folder ending in a separator gives a doubled one,
// which the file system reads as one.
QString interfaceXmlPath(const QString &folder);

// What the export tells the user afterwards, in one message box.
struct ExportReport {
    bool written = false;
    QString path;
    QString title;   // "... - Create XML" when written, "... - Error" otherwise
    QString message;
};

// Builds the document from the snapshot and writes it to interfaceXmlPath(folder).
ExportReport exportInterfaceXml(const ExportSnapshot &snapshot, const QString &folder,
                                QStringView decimalSeparator);

} // namespace vantrel
