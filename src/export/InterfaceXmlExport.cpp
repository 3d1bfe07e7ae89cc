/*
 * Builds the Interface.xml text from a snapshot, writes it into the given folder, and turns the
 * outcome into the title and message of one report. A document that fails to build stops the
 * export before saveUnicode runs. Both failure paths use the same two-line message form.
 */
#include "export/InterfaceXmlExport.h"

#include "core/ProgramInfo.h"
#include "export/UnicodeFile.h"

namespace vantrel {

namespace {

ExportReport failed(const QString &path, const QString &reason)
{
    ExportReport report;
    report.written = false;
    report.path = path;
    report.title = ProgramInfo::titleWith(QStringLiteral(" - Error"));
    // The bare "Error occurred" left users guessing; the second line says
    // where, once, and why, in the system's words when the system refused.
    report.message = QStringLiteral("Error occurred") + QStringLiteral("\r\n") + path + QStringLiteral(": ") + reason;
    return report;
}

} // namespace

QString interfaceXmlPath(const QString &folder)
{
    // E.g. folder "C:/out" gives "C:/out/Interface.xml".
    return folder + QStringLiteral("/Interface.xml");
}

ExportReport exportInterfaceXml(const ExportSnapshot &snapshot, const QString &folder,
                                QStringView decimalSeparator)
{
    const QString path = interfaceXmlPath(folder);
    const InterfaceXmlText document = buildInterfaceXml(snapshot, decimalSeparator);
    // Returning here, before saveUnicode, leaves any earlier Interface.xml in the folder as it
    // was.
    if (!document.ok)
        return failed(path, document.failure);
    const FileWriteResult saved = saveUnicode(document.text, path);
    if (!saved.ok)
        return failed(path, saved.error);

    ExportReport report;
    report.written = true;
    report.path = path;
    report.title = ProgramInfo::titleWith(QStringLiteral(" - Create XML"));
    report.message = QStringLiteral("XML file succesfully created!") + QStringLiteral("\r\n") +
                     QStringLiteral("Location: ") + path;
    return report;
}

} // namespace vantrel
