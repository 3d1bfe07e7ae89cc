// libFuzzer entry point: the Interface.xml reader on arbitrary bytes.
// Whatever loads must be a consistent design that exports; written and read
// again it must give the same design, and written again the same bytes.

#include "core/Design.h"
#include "core/StartupWindow.h"
#include "xmlfile/InterfaceXml.h"
#include "xmlfile/InterfaceXmlReader.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A broken promise of the reader's interface is as much a finding as a crash.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

const vantrel::FormSettings placeFrom{vantrel::StartupWindow::caption(), vantrel::StartupWindow::left,
                                      vantrel::StartupWindow::top, vantrel::StartupWindow::clientWidth,
                                      vantrel::StartupWindow::clientHeight};

// The bytes Create XML writes for the document, the window at the size read.
QByteArray exported(const vantrel::DesignDocument &document, QStringView separator)
{
    vantrel::Design design;
    design.replaceState(document.state);
    require(document.exportTexts.has_value());
    const vantrel::InterfaceXmlText text = vantrel::buildInterfaceXml(
        vantrel::gatherExportSnapshot(design, document.window.Width, document.window.Height,
                                      document.exportTexts->caption, document.exportTexts->windowId),
        separator);
    require(text.ok);
    return QByteArray("\xFF\xFE", 2) +
           QByteArray(reinterpret_cast<const char *>(text.text.utf16()), text.text.size() * 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const vantrel::FileLoad<vantrel::DesignDocument> load =
        vantrel::readInterfaceXml(bytes, QStringLiteral("fuzz.xml"), placeFrom);
    if (!load.succeeded()) {
        require(load.errorMessage().startsWith(
            QStringLiteral("Cannot open the window description \"fuzz.xml\".\n\nLine ")));
        return 0;
    }
    const vantrel::DesignDocument &document = load.value();
    require(vantrel::isConsistent(document.state));

    // Both separators, since the reader takes either.
    for (const QStringView separator : {QStringView(u"."), QStringView(u",")}) {
        const QByteArray written = exported(document, separator);
        const vantrel::FileLoad<vantrel::DesignDocument> again =
            vantrel::readInterfaceXml(written, QStringLiteral("again.xml"), placeFrom);
        require(again.succeeded());
        require(again.value() == document);
        require(exported(again.value(), separator) == written);
    }
    return 0;
}
