/*
 * Builds the Interface.xml text from a snapshot, writes it to a file, and turns the outcome into a
 * title and message for one message box. writeInterfaceXml finishes building the text before it
 * calls saveUnicode, so a snapshot that cannot be built never reaches the file. exportInterfaceXml
 * fixes the path from the folder, calls writeInterfaceXml, and copies the refusal details into the
 * report only when nothing was written.
 */
#include "xmlfile/InterfaceXmlExport.h"

#include "core/ProgramInfo.h"
#include "xmlfile/UnicodeFile.h"

namespace vantrel {

QString interfaceXmlPath(const QString &folder)
{
    return folder + QStringLiteral("/Interface.xml");
}

InterfaceXmlWrite writeInterfaceXml(const ExportSnapshot &snapshot, const QString &path,
                                    QStringView decimalSeparator, FileWriteMode mode)
{
    const InterfaceXmlText document = buildInterfaceXml(snapshot, decimalSeparator);
    // A build failure returns built as false. The report's fileRefused then stays false, so the
    // user is not told that another folder might help.
    if (!document.ok)
        return {false, false, document.failure};
    const FileWriteResult saved = saveUnicode(document.text, path, mode);
    // Here built is true, so if the write fails, fileRefused in the report will say that the
    // folder or file refused the document.
    return {true, saved.ok, saved.error, saved.inPlacePossible};
}

ExportReport exportInterfaceXml(const ExportSnapshot &snapshot, const QString &folder,
                                QStringView decimalSeparator, FileWriteMode mode)
{
    ExportReport report;
    report.path = interfaceXmlPath(folder);
    const InterfaceXmlWrite write = writeInterfaceXml(snapshot, report.path, decimalSeparator, mode);
    report.written = write.written;
    if (!write.written) {
        report.fileRefused = write.built;
        report.inPlacePossible = write.inPlacePossible;
        report.reason = write.reason;
        // On failure the report returns early with reason and inPlacePossible filled. On success
        // those stay at their defaults.
        report.title = ProgramInfo::titleWith(QStringLiteral(" - Error"));
        // The bare "Error occurred" left users guessing; the second line says
        // where, once, and why, in the system's words when the system refused.
        report.message =
            QStringLiteral("Error occurred") + QStringLiteral("\r\n") + report.path + QStringLiteral(": ") + write.reason;
        return report;
    }
    report.title = ProgramInfo::titleWith(QStringLiteral(" - Create XML"));
    report.message = QStringLiteral("XML file succesfully created!") + QStringLiteral("\r\n") +
                     QStringLiteral("Location: ") + report.path;
    return report;
}

} // namespace vantrel
