/*
 * Wires the Edit menu's four commands to the document and the system clipboard. Copy writes the
 * selection in two forms: the element records under controlsMimeType, and one tab-separated line
 * per control. Paste reads only the records back. Copy and paste share m_lastPasted, the clipboard
 * bytes last copied or pasted, and m_pastes, how often they were pasted, so each further paste
 * lands one grid step further away. Cut, Copy and Duplicate follow the selection; Paste follows
 * the clipboard once followClipboard has run.
 */
#include "shell/ClipboardCommands.h"

#include "shell/PropertyValues.h"

#include "core/GridPitch.h"
#include "core/ProgramInfo.h"
#include "designfile/DesignFileFormat.h"
#include "designfile/DesignFileReader.h"
#include "designfile/DesignFileWriter.h"
#include "document/Document.h"
#include "xmlfile/InterfaceXml.h"
#include "widgets/Prompts.h"
#include "surface/DesignSurface.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vantrel {

namespace {

// The Id the export gives a control, "Lbl3"; edit boxes are not exported and
// go by their kind's name.
// Multi-line edit boxes have no Id in the export: they go by the design
// file's name for their kind.
QString idOf(const DesignControl &c)
{
    const QString id = exportIdOf(c.ref());
    // When exportIdOf yields nothing, the kind name plus the index stands in, so a control of
    // index 4 reads as that name followed by 4.
    return id.isEmpty() ? QString(DesignFileFormat::kindName(c.kind)) + QString::number(c.index) : id;
}

// The words on one line, without the tabs that separate the text's fields.
QString fieldOf(const QString &words) { return oneLine(words).replace(u'\t', u' '); }

} // namespace

ClipboardCommands::ClipboardCommands(Prompts &prompts, Document &document, DesignSurface &surface, QObject *parent)
    : QObject(parent), m_prompts(prompts), m_document(document), m_surface(surface)
{
    // The usual keys, and the older ones many users still press.
    const struct {
        const char *name;
        const char *caption;
        QList<QKeySequence> keys;
        void (ClipboardCommands::*run)();
    } items[] = {
        {"mnuCut", "Cu&t", {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
         &ClipboardCommands::cut},
        {"mnuCopy", "&Copy", {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)},
         &ClipboardCommands::copy},
        {"mnuPaste", "&Paste", {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
         &ClipboardCommands::paste},
        {"mnuDuplicate", "Dup&licate", {QKeySequence(Qt::CTRL | Qt::Key_D)}, &ClipboardCommands::duplicate},
    };
    // One action per entry of items, owned by this object. The order of items fixes the order of
    // actions(), and the m_paste index below depends on it.
    for (const auto &item : items) {
        auto *action = new QAction(QString::fromLatin1(item.caption), this);
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcuts(item.keys);
        connect(action, &QAction::triggered, this, item.run);
        m_actions.append(action);
    }
    m_paste = m_actions[2];
    connect(&m_document, &Document::selectionChanged, this, &ClipboardCommands::followSelection);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &ClipboardCommands::followClipboard);
    followSelection();
    m_paste->setEnabled(false);
}

void ClipboardCommands::followSelection()
{
    const bool any = !m_document.selection().isEmpty();
    for (QAction *action : std::as_const(m_actions)) {
        // Paste is left alone, since it depends on the clipboard, not on the selection.
        if (action != m_paste)
            action->setEnabled(any);
    }
}

void ClipboardCommands::followClipboard()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    m_paste->setEnabled(data && data->hasFormat(QLatin1String(controlsMimeType)));
}

QString ClipboardCommands::plainTextOf(const std::vector<DesignControl> &records, const QLocale &locale)
{
    QLocale numbers = locale;
    // Without group separators, 1500 twips reads "1500", never "1,500". FloatingPointShortest
    // writes the fewest digits that read back as the same value, so 1500.5 becomes "1500,5" under
    // a comma-decimal locale.
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto number = [&numbers](float twips) {
        return numbers.toString(double(twips), 'g', QLocale::FloatingPointShortest);
    };
    QString text;
    for (const DesignControl &c : records) {
        // Tabs in the words become blanks, so every line keeps exactly six tab-separated fields.
        text += QStringList{idOf(c), number(c.Left), number(c.Top), number(c.Width), number(c.Height), fieldOf(c.words)}
                    .join(u'\t');
        text += u'\n';
    }
    return text;
}

QMimeData *ClipboardCommands::mimeDataOf(const std::vector<DesignControl> &records, const QLocale &locale)
{
    // The caller owns the returned object until it goes to the clipboard, which takes ownership in
    // setMimeData.
    auto *data = new QMimeData;
    data->setData(QLatin1String(controlsMimeType), controlRecordsBytes(records));
    data->setText(plainTextOf(records, locale));
    return data;
}

void ClipboardCommands::copy()
{
    const std::vector<DesignControl> records = m_document.selectedRecords();
    if (records.empty())
        return;
    QMimeData *data = mimeDataOf(records);
    // A fresh copy starts again one step from the controls copied.
    m_lastPasted = data->data(QLatin1String(controlsMimeType));
    m_pastes = 0;
    QGuiApplication::clipboard()->setMimeData(data);
}

void ClipboardCommands::cut()
{
    if (m_document.selectedRecords().empty())
        return;
    copy();
    m_document.cutSelection();
}

void ClipboardCommands::paste()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(QLatin1String(controlsMimeType)))
        return;
    const QByteArray bytes = data->data(QLatin1String(controlsMimeType));
    const FileLoad<std::vector<DesignControl>> load = readControlRecords(bytes);
    if (!load.succeeded()) {
        m_prompts.messageBox(&m_surface, load.errorMessage(), ProgramInfo::titleWith(QStringLiteral(" - Paste")),
                             Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
        return;
    }
    // New contents, from a copy here or from another instance, restart the count, so their first
    // paste lands one step away.
    if (bytes != m_lastPasted) {
        m_lastPasted = bytes;
        m_pastes = 0;
    }
    // The step is one more than the pastes so far, so after a copy, pastes go 1, 2, 3 grid steps
    // out. A refused paste leaves the count unchanged, so the next try uses the same offset.
    if (pasteRecords(load.value(), m_pastes + 1, QStringLiteral("Paste")))
        ++m_pastes;
}

void ClipboardCommands::duplicate()
{
    // Always one step from the selected controls; the clipboard, m_lastPasted and m_pastes are
    // untouched.
    pasteRecords(m_document.selectedRecords(), 1, QStringLiteral("Duplicate"));
}

bool ClipboardCommands::pasteRecords(const std::vector<DesignControl> &records, int steps, const QString &undoText)
{
    const TwipScale scale = m_surface.twipScale();
    // The pitch is in surface pixels, and the scale turns steps times pitch into twips per axis,
    // so three steps move three pitches right and down.
    const float dx = scale.pixelsToTwipsX(double(steps) * surfaceGridPitch);
    const float dy = scale.pixelsToTwipsY(double(steps) * surfaceGridPitch);
    switch (m_document.paste(records, dx, dy, undoText)) {
    case Document::PasteOutcome::Pasted: return true;
    case Document::PasteOutcome::PoolFull: m_surface.warnPoolFull(); return false;
    case Document::PasteOutcome::NothingToPaste: return false;
    }
    return false;
}

} // namespace vantrel
