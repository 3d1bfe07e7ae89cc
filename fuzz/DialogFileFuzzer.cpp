// libFuzzer entry point: the dialog file reader on arbitrary bytes, the
// records applied to a fresh design whenever the bytes load, and the
// Interface.xml of that design, which a parser must read back.

#include "core/Design.h"
#include "core/GeometryLimits.h"
#include "core/TwipScale.h"
#include "dlgfile/DialogFileReader.h"
#include "dlgfile/DialogRecordApplier.h"
#include "dlgfile/DialogTextParser.h"
#include "xmlfile/InterfaceXml.h"

#include <QByteArray>
#include <QLocale>
#include <QXmlStreamReader>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A broken promise of the reader's or the writer's interface is as much a
// finding as a crash.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool isWithinLimit(const vantrel::DesignControl &c)
{
    return vantrel::isWithinGeometryLimit(c.Left) && vantrel::isWithinGeometryLimit(c.Top) &&
           vantrel::isWithinGeometryLimit(c.Width) && vantrel::isWithinGeometryLimit(c.Height);
}

bool makesAWindow(const vantrel::FormSettings &form)
{
    const vantrel::TwipScale screen; // the reader's default, 96 DPI
    const qint32 width = screen.twipsToPixelsX(form.Width);
    const qint32 height = screen.twipsToPixelsY(form.Height);
    return width >= 1 && width <= vantrel::maxWindowPixels && height >= 1 && height <= vantrel::maxWindowPixels;
}

void checkAppliedDesign(const vantrel::Design &design, qsizetype recordCount,
                        const std::optional<vantrel::FormSettings> &form)
{
    require(design.stacking().size() <= static_cast<size_t>(recordCount));
    for (const vantrel::ControlRef &ref : design.stacking()) {
        const vantrel::DesignControl &c = design.control(ref);
        require(c.visible);
        require(c.Width >= 0 && c.Height >= 0);
        require(isWithinLimit(c));
        require(c.toolTip.startsWith(QStringLiteral("Control Name: ")));
    }
    if (form) {
        require(vantrel::isWithinGeometryLimit(form->Left) && vantrel::isWithinGeometryLimit(form->Top));
        require(makesAWindow(*form));
    }
}

// XML 1.0's Char production: the characters a document can carry.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The text as a parser reads it back from an attribute: what XML cannot
// carry is gone, everything else is there as it was.
QString asReadBack(const QString &text)
{
    QString kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            kept += c;
            kept += text[++i];
        } else if (!c.isSurrogate() && isXmlChar(c.unicode())) {
            kept += c;
        }
    }
    return kept;
}

qsizetype exportedControlCount(const vantrel::ExportSnapshot &snapshot)
{
    qsizetype count = 0;
    for (const auto &controls : snapshot.controls) {
        for (const vantrel::ExportedControl &c : controls)
            count += c.visible ? 1 : 0;
    }
    return count;
}

// Every design the reader accepts can be written, and the document is XML
// that carries the window ID and every exported control.
void checkExport(const vantrel::Design &design, const vantrel::ControlRecord &first,
                 const std::optional<vantrel::FormSettings> &form)
{
    const QString caption = form ? form->caption : first.Text;
    const vantrel::ExportSnapshot snapshot = vantrel::gatherExportSnapshot(design, 6765, 4200, caption, first.Name);
    const vantrel::InterfaceXmlText document = vantrel::buildInterfaceXml(snapshot, u".");
    require(document.ok);

    QXmlStreamReader xml(document.text);
    QString windowId;
    qsizetype controls = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"Window")
            windowId = xml.attributes().value(QStringLiteral("Id")).toString();
        else if (xml.name() == u"Control")
            ++controls;
    }
    require(!xml.hasError());
    require(windowId == asReadBack(first.Name));
    require(controls == exportedControlCount(snapshot));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const vantrel::DialogFileLoad load = vantrel::readDialogFile(bytes, QStringLiteral("fuzz.dlg"), QLocale::c());
    if (!load.succeeded()) {
        require(load.errorMessage().startsWith(QStringLiteral("Cannot load the dialog file \"fuzz.dlg\".")));
        return 0;
    }
    require(!load.value().isEmpty() && load.value().size() <= vantrel::maxDialogBlocks);
    vantrel::Design design;
    const std::optional<vantrel::FormSettings> form = vantrel::applyDialogRecords(design, load.value());
    checkAppliedDesign(design, load.value().size(), form);
    checkExport(design, load.value().first(), form);
    return 0;
}
