// libFuzzer entry point: the dialog file reader on arbitrary bytes, and the
// records applied to a fresh design whenever the bytes load.

#include "core/Design.h"
#include "dlgfile/DialogFileReader.h"
#include "dlgfile/DialogRecordApplier.h"
#include "dlgfile/DialogTextParser.h"

#include <QByteArray>
#include <QLocale>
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

void checkAppliedDesign(const vantrel::Design &design, qsizetype recordCount)
{
    require(design.stacking().size() <= static_cast<size_t>(recordCount));
    for (const vantrel::ControlRef &ref : design.stacking()) {
        const vantrel::DesignControl &c = design.control(ref);
        require(c.visible);
        require(c.Width >= 0 && c.Height >= 0);
        require(c.toolTip.startsWith(QStringLiteral("Control Name: ")));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const vantrel::DialogFileLoad load = vantrel::readDialogFile(bytes, QStringLiteral("fuzz.dlg"), QLocale::c());
    if (!load.succeeded()) {
        require(load.records().isEmpty());
        require(load.errorMessage().startsWith(QStringLiteral("Cannot load the dialog file \"fuzz.dlg\".")));
        return 0;
    }
    require(!load.records().isEmpty() && load.records().size() <= vantrel::maxDialogBlocks);
    vantrel::Design design;
    vantrel::applyDialogRecords(design, load.records());
    checkAppliedDesign(design, load.records().size());
    return 0;
}
