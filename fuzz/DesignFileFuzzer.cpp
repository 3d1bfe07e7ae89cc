// libFuzzer entry point: the design file reader on arbitrary bytes. Whatever
// loads must be a consistent design that survives being written and read
// again unchanged, and that exports. The same bytes as clipboard records
// must read as a whole or not at all, and come back unchanged too. What the
// quick reading reads, the full reading through QJsonDocument reads the
// same, to the bit.

#include "core/Design.h"
#include "designfile/DesignFileReader.h"
#include "designfile/DesignFileWriter.h"
#include "xmlfile/InterfaceXml.h"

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

void checkRoundTrip(const vantrel::DesignDocument &document)
{
    // The bytes too, since == does not tell -0 from +0.
    const QByteArray bytes = vantrel::designFileBytes(document);
    const vantrel::FileLoad<vantrel::DesignDocument> again =
        vantrel::readDesignFile(bytes, QStringLiteral("again.vwd"));
    require(again.succeeded());
    require(again.value() == document);
    require(vantrel::designFileBytes(again.value()) == bytes);
}

void checkExport(const vantrel::DesignDocument &document)
{
    vantrel::Design design;
    design.replaceState(document.state);
    const vantrel::ExportSnapshot snapshot = vantrel::gatherExportSnapshot(
        design, document.window.Width, document.window.Height, document.window.caption, QStringLiteral("Fuzz"));
    require(vantrel::buildInterfaceXml(snapshot, u".").ok);
}

void checkControlRecords(const QByteArray &bytes)
{
    const vantrel::FileLoad<std::vector<vantrel::DesignControl>> load = vantrel::readControlRecords(bytes);
    if (!load.succeeded()) {
        require(load.errorMessage().startsWith(QStringLiteral("The controls on the clipboard cannot be pasted.\n\n")));
        return;
    }
    const QByteArray written = vantrel::controlRecordsBytes(load.value());
    const vantrel::FileLoad<std::vector<vantrel::DesignControl>> again = vantrel::readControlRecords(written);
    require(again.succeeded());
    require(again.value() == load.value());
    require(vantrel::controlRecordsBytes(again.value()) == written);
}

// The quick reading gives up on whatever it is not sure of; what it does
// read must be exactly what QJsonDocument gives. Its list of elements cut
// in two at any line break between them (as a large file's is, to be read
// on two threads) reads as in one part, or gives up.
void checkQuickReading(const QByteArray &bytes)
{
    const std::optional<vantrel::DesignDocument> quick = vantrel::readDesignFileQuickly(bytes);
    const std::optional<vantrel::DesignDocument> inTwo = vantrel::readDesignFileQuickly(bytes, {}, 1);
    if (inTwo) {
        require(quick.has_value());
        require(*inTwo == *quick);
        require(vantrel::designFileBytes(*inTwo) == vantrel::designFileBytes(*quick));
    }
    if (!quick)
        return;
    const vantrel::FileLoad<vantrel::DesignDocument> full = vantrel::readDesignFileFully(bytes, QStringLiteral("fuzz.vwd"));
    require(full.succeeded());
    require(*quick == full.value());
    require(vantrel::designFileBytes(*quick) == vantrel::designFileBytes(full.value()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    checkControlRecords(bytes);
    checkQuickReading(bytes);
    const vantrel::FileLoad<vantrel::DesignDocument> load = vantrel::readDesignFile(bytes, QStringLiteral("fuzz.vwd"));
    if (!load.succeeded()) {
        require(load.errorMessage().startsWith(QStringLiteral("Cannot load the design file \"fuzz.vwd\".\n\n")));
        return 0;
    }
    require(vantrel::isConsistent(load.value().state));
    checkRoundTrip(load.value());
    checkExport(load.value());
    return 0;
}
