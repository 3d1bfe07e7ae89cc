/*
 * Builds the Properties tool window as two stacked pages: one for the selected controls and one
 * for the design window. It keeps both pages in step with the Document. Document signals and undo
 * stack moves only call markOutOfDate, which queues a single refresh. refresh asks sharedValuesOf
 * what the visible selected controls share, then fills the control page, or the window page when
 * none is counted. Each PropertyField's commitRequested reaches a commit method that parses the
 * text and either refuses it (field marked, message line set) or hands one undoable change to the
 * Document, after which accepted() rereads everything. showDragGeometry shows one control's
 * numbers during a drag without touching the document.
 */
#include "shell/PropertiesWindow.h"

#include "core/ArrangeMath.h"
#include "document/Document.h"
#include "xmlfile/HostUnits.h"
#include "shell/PropertyField.h"
#include "shell/PropertyValues.h"
#include "xmlfile/InterfaceXml.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStackedWidget>
#include <QUndoStack>
#include <QVBoxLayout>

namespace vantrel {

namespace {

// Returns empty when the selected controls differ in this value, so the host label goes blank
// along with its field. Otherwise it returns the value converted by hostUnitsText, using the
// current locale's decimal point.
QString hostText(std::optional<float> twips, HostDivisor divisor)
{
    if (!twips)
        return QString();
    return hostUnitsText(*twips, divisor, QLocale().decimalPoint());
}

// Uses the same empty-when-differing rule for the twips field itself; twipsText gives the shortest
// text that reads back as the same float.
QString twipsOrEmpty(std::optional<float> twips)
{
    return twips ? twipsText(*twips, QLocale()) : QString();
}

// Makes a line edit the user can select and copy from but not change; it is used for the id and
// the export texts, which never commit.
QLineEdit *readOnlyField(const QString &accessibleName, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setAccessibleName(accessibleName);
    return e;
}

QLabel *hostLabel(const QString &accessibleName, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setAccessibleName(accessibleName);
    // Sized for a wide value, so the row does not jump as numbers of different lengths come and
    // go.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("-818400.78 units")));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return l;
}

} // namespace

// Both pages are built before any connection is made, so every field pointer is set by the time a
// signal arrives. Page 0 is the control page and page 1 the window page; showsWindowPage and the
// refresh methods rely on that order.
PropertiesWindow::PropertiesWindow(Document &document, const TwipScale &scale, QWidget *owner)
    : ToolWindow(QStringLiteral("propertiesWindow"), QStringLiteral("Properties"), owner), m_document(document),
      m_scale(scale)
{
    auto *layout = new QVBoxLayout(this);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setAccessibleName(QStringLiteral("Message"));
    m_message->setWordWrap(true);
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildControlPage());
    m_pages->addWidget(buildWindowPage());
    layout->addWidget(m_pages);
    layout->addWidget(m_message);
    layout->addStretch();

    // Every kind of document change only marks the window out of date; the read itself happens
    // later, at most once per batch.
    connect(&m_document, &Document::selectionChanged, this, &PropertiesWindow::markOutOfDate);
    connect(&m_document, &Document::controlsChanged, this, &PropertiesWindow::markOutOfDate);
    connect(&m_document, &Document::stateReplaced, this, &PropertiesWindow::markOutOfDate);
    connect(&m_document, &Document::toolTipsChanged, this, &PropertiesWindow::markOutOfDate);
    connect(&m_document, &Document::windowReplaced, this, &PropertiesWindow::markOutOfDate);
    connect(&m_document, &Document::windowShownChanged, this, &PropertiesWindow::markOutOfDate);
    connect(&m_document, &Document::exportTextsChanged, this, &PropertiesWindow::markOutOfDate);
    // Tooltips come back by undo without the design telling of them.
    connect(m_document.undoStack(), &QUndoStack::indexChanged, this, &PropertiesWindow::markOutOfDate);
}

// Derives the field's accessible name and undo text from the caption. For example, "&Left:" loses
// its mnemonic ampersand and its last character, the colon, to give "Left"; the field is then
// named "Left (twips)" and its undo step reads "Change Left". The host label is made without a
// parent and is reparented when form->addRow takes the row layout.
PropertyField *PropertiesWindow::addTwipsRow(QFormLayout *form, const QString &label, const QString &name,
                                             QLabel **host)
{
    QString plain = label;
    plain.remove(QLatin1Char('&'));
    plain.chop(1); // the colon
    auto *f = new PropertyField(plain + QStringLiteral(" (twips)"));
    f->setObjectName(name);
    f->setProperty("undoName", plain);
    *host = hostLabel(plain + QStringLiteral(" in Interface.xml units"), nullptr);
    auto *row = new QHBoxLayout;
    row->addWidget(f, 1);
    row->addWidget(*host);
    auto *caption = new QLabel(label);
    caption->setBuddy(f);
    form->addRow(caption, row);
    return f;
}

QWidget *PropertiesWindow::buildControlPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("controlPage"));
    auto *form = new QFormLayout(page);
    m_kind = new QLabel(page);
    m_kind->setObjectName(QStringLiteral("kind"));
    m_kind->setAccessibleName(QStringLiteral("Kind"));
    form->addRow(QStringLiteral("Kind:"), m_kind);
    m_id = readOnlyField(QStringLiteral("Id"), page);
    m_id->setObjectName(QStringLiteral("id"));
    auto *idLabel = new QLabel(QStringLiteral("&Id:"), page);
    idLabel->setBuddy(m_id);
    form->addRow(idLabel, m_id);
    m_left = addTwipsRow(form, QStringLiteral("&Left:"), QStringLiteral("left"), &m_leftHost);
    m_top = addTwipsRow(form, QStringLiteral("&Top:"), QStringLiteral("top"), &m_topHost);
    m_width = addTwipsRow(form, QStringLiteral("&Width:"), QStringLiteral("width"), &m_widthHost);
    m_height = addTwipsRow(form, QStringLiteral("&Height:"), QStringLiteral("height"), &m_heightHost);
    // Interface.xml carries no height for a control.
    m_heightHost->setText(QStringLiteral("not exported"));
    // Each lambda captures its own field, so commitControlTwips knows which coordinate to set.
    for (PropertyField *f : {m_left, m_top, m_width, m_height})
        connect(f, &PropertyField::commitRequested, this, [this, f](const QString &text) { commitControlTwips(f, text); });

    m_words = new PropertyField(QStringLiteral("Caption"), page);
    m_words->setObjectName(QStringLiteral("words"));
    m_wordsLabel = new QLabel(QStringLiteral("&Caption:"), page);
    m_wordsLabel->setBuddy(m_words);
    form->addRow(m_wordsLabel, m_words);
    connect(m_words, &PropertyField::commitRequested, this, &PropertiesWindow::commitWords);
    m_toolTip = new PropertyField(QStringLiteral("ToolTip"), page);
    m_toolTip->setObjectName(QStringLiteral("toolTip"));
    auto *tipLabel = new QLabel(QStringLiteral("T&oolTip:"), page);
    tipLabel->setBuddy(m_toolTip);
    form->addRow(tipLabel, m_toolTip);
    connect(m_toolTip, &PropertyField::commitRequested, this, &PropertiesWindow::commitToolTip);
    // The message line is shared, so it clears when any of these fields drops its refusal mark.
    for (PropertyField *f : {m_left, m_top, m_width, m_height, m_words, m_toolTip})
        connect(f, &PropertyField::refusalCleared, m_message, &QLabel::clear);
    return page;
}

QWidget *PropertiesWindow::buildWindowPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("windowPage"));
    auto *form = new QFormLayout(page);
    m_caption = new PropertyField(QStringLiteral("Window caption"), page);
    m_caption->setObjectName(QStringLiteral("windowCaption"));
    auto *captionLabel = new QLabel(QStringLiteral("&Caption:"), page);
    captionLabel->setBuddy(m_caption);
    form->addRow(captionLabel, m_caption);
    connect(m_caption, &PropertyField::commitRequested, this, &PropertiesWindow::commitWindowCaption);
    m_windowWidth = addTwipsRow(form, QStringLiteral("&Width:"), QStringLiteral("windowWidth"), &m_windowWidthHost);
    m_windowHeight =
        addTwipsRow(form, QStringLiteral("&Height:"), QStringLiteral("windowHeight"), &m_windowHeightHost);
    // Replaces the names addTwipsRow gave ("Width (twips)", "Height (twips)"), which would match
    // the control page's fields. commitWindowSize uses its own undo texts rather than undoName.
    m_windowWidth->setAccessibleName(QStringLiteral("Window width (twips)"));
    m_windowHeight->setAccessibleName(QStringLiteral("Window height (twips)"));
    for (PropertyField *f : {m_windowWidth, m_windowHeight})
        connect(f, &PropertyField::commitRequested, this, [this, f](const QString &text) { commitWindowSize(f, text); });
    for (PropertyField *f : {m_caption, m_windowWidth, m_windowHeight})
        connect(f, &PropertyField::refusalCleared, m_message, &QLabel::clear);

    // The export fields are read-only and filled by refreshWindow, either from the installed
    // export-texts source or from the document.
    m_exportCaption = readOnlyField(QStringLiteral("Export caption"), page);
    m_exportCaption->setObjectName(QStringLiteral("exportCaption"));
    auto *exportCaptionLabel = new QLabel(QStringLiteral("E&xport caption:"), page);
    exportCaptionLabel->setBuddy(m_exportCaption);
    form->addRow(exportCaptionLabel, m_exportCaption);
    m_exportWindowId = readOnlyField(QStringLiteral("Window ID"), page);
    m_exportWindowId->setObjectName(QStringLiteral("exportWindowId"));
    auto *windowIdLabel = new QLabel(QStringLiteral("Window &ID:"), page);
    windowIdLabel->setBuddy(m_exportWindowId);
    form->addRow(windowIdLabel, m_exportWindowId);
    return page;
}

// Searches all descendants by objectName, such as "left" or "windowWidth", as set in the build
// methods.
PropertyField *PropertiesWindow::field(const QString &name) const { return findChild<PropertyField *>(name); }

QString PropertiesWindow::message() const { return m_message->text(); }

// Index 1 is the window page, added second in the constructor.
bool PropertiesWindow::showsWindowPage() const { return m_pages->currentIndex() == 1; }

void PropertiesWindow::showEvent(QShowEvent *event)
{
    // Reading on show catches up on any change made while the window was hidden, since
    // markOutOfDate queues nothing then.
    ToolWindow::showEvent(event);
    refresh();
}

// Sets the flag and, when visible, queues one call on the event loop. Later marks made before that
// call runs see m_refreshQueued and add nothing. The queued lambda checks m_outOfDate again
// because a direct refresh(), from accepted() or showEvent, may already have read the document.
void PropertiesWindow::markOutOfDate()
{
    m_outOfDate = true;
    // A hidden window reads nothing; showing it reads once.
    if (!isVisible() || m_refreshQueued)
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_refreshQueued = false;
            if (m_outOfDate)
                refresh();
        },
        Qt::QueuedConnection);
}

// Clears the flag before reading. The page is chosen by count: when no selected control both
// exists and is visible, including an empty selection, the window page shows.
void PropertiesWindow::refresh()
{
    if (!isVisible())
        return;
    m_outOfDate = false;
    const SharedValues shared = sharedValuesOf(m_document.design(), m_document.selection().controls());
    if (shared.count > 0)
        refreshControls(shared);
    else
        refreshWindow();
}

void PropertiesWindow::refreshControls(const SharedValues &shared)
{
    m_pages->setCurrentIndex(0);
    const Design &design = m_document.design();
    const std::vector<ControlRef> &selected = m_document.selection().controls();
    if (shared.count == 1) {
        // A count of 1 means exactly one existing, visible control is selected, so find_if finds
        // it even when the selection also holds hidden or deleted refs.
        const ControlRef ref = *std::find_if(selected.begin(), selected.end(), [&design](const ControlRef &r) {
            return design.exists(r) && design.control(r).visible;
        });
        m_kind->setText(QString::fromLatin1(kindInfo(ref.kind).displayName));
        const QString id = exportIdOf(ref);
        m_id->setText(id.isEmpty() ? QStringLiteral("(not exported)") : id);
    } else {
        // Shows text such as "3 controls"; no single id applies, so the id field is cleared.
        m_kind->setText(QStringLiteral("%1 controls").arg(shared.count));
        m_id->clear();
    }
    m_left->showValue(twipsOrEmpty(shared.left));
    m_top->showValue(twipsOrEmpty(shared.top));
    m_width->showValue(twipsOrEmpty(shared.width));
    m_height->showValue(twipsOrEmpty(shared.height));
    // The height host label is not set here; it keeps the "not exported" text given at build time.
    m_leftHost->setText(hostText(shared.left, HostDivisor::Standard));
    m_topHost->setText(hostText(shared.top, HostDivisor::Standard));
    m_widthHost->setText(hostText(shared.width, HostDivisor::Standard));
    // Both kinds of text box keep Text rather than Caption, and the Text
    // command refuses them: so does this field.
    m_wordsLabel->setText(shared.allTextBoxes ? QStringLiteral("&Text:") : QStringLiteral("&Caption:"));
    m_words->setAccessibleName(shared.allTextBoxes ? QStringLiteral("Text") : QStringLiteral("Caption"));
    // Disabled as soon as any text box is selected, even alongside other kinds, matching the
    // refusal in commitWords.
    m_words->setEnabled(!shared.anyTextBox);
    // An empty field stands for words or tooltips that differ between the selected controls.
    m_words->showValue(shared.words.value_or(QString()));
    m_toolTip->showValue(shared.toolTip.value_or(QString()));
}

void PropertiesWindow::refreshWindow()
{
    // Width and height use different host divisors. The export texts come from the installed
    // source when there is one, otherwise from the document.
    m_pages->setCurrentIndex(1);
    const FormSettings &w = m_document.window();
    m_caption->showValue(w.caption);
    m_windowWidth->showValue(twipsText(w.Width, QLocale()));
    m_windowHeight->showValue(twipsText(w.Height, QLocale()));
    m_windowWidthHost->setText(hostText(w.Width, HostDivisor::Standard));
    m_windowHeightHost->setText(hostText(w.Height, HostDivisor::WindowHeight));
    const ExportTexts texts =
        m_exportTexts ? m_exportTexts() : ExportTexts{m_document.exportCaption(), m_document.exportWindowId()};
    m_exportCaption->setText(texts.caption);
    m_exportWindowId->setText(texts.windowId);
}

void PropertiesWindow::showDragGeometry(const ControlGeometry &geometry)
{
    // Several selected controls share their new place only when they shared
    // the old one; the numbers of one control are plain.
    if (!isVisible() || showsWindowPage() || m_document.selection().size() != 1)
        return;
    m_left->showValue(twipsText(geometry.Left, QLocale()));
    m_top->showValue(twipsText(geometry.Top, QLocale()));
    m_width->showValue(twipsText(geometry.Width, QLocale()));
    m_height->showValue(twipsText(geometry.Height, QLocale()));
    m_leftHost->setText(hostText(geometry.Left, HostDivisor::Standard));
    m_topHost->setText(hostText(geometry.Top, HostDivisor::Standard));
    m_widthHost->setText(hostText(geometry.Width, HostDivisor::Standard));
}

// Leaves the rejected text in the field, tinted and with the reason as its tooltip, and puts the
// reason on the shared message line; the document is not changed.
void PropertiesWindow::refuse(PropertyField *field, const QString &why)
{
    field->markRefused(why);
    m_message->setText(why);
}

void PropertiesWindow::accepted(PropertyField *field)
{
    // The document's value shows from now on, even where the edit changed nothing.
    field->setModified(false);
    m_message->clear();
    // Reads at once rather than waiting for the queued read, so the field shows the document's
    // form of the value; for example, typing "100.0" shows "100" afterwards.
    refresh();
}

void PropertiesWindow::commitControlTwips(PropertyField *field, const QString &text)
{
    // Width and Height are read as sizes, so they may not be negative and must be at least one
    // twip; Left and Top are only checked against the geometry limit.
    const bool isSize = field == m_width || field == m_height;
    const TwipsEntry entry =
        readControlTwips(text, QLocale(), isSize ? TwipsField::ControlSize : TwipsField::Position);
    if (!entry.twips) {
        refuse(field, entry.refusal);
        return;
    }
    const float value = *entry.twips;
    const Design &design = m_document.design();
    GeometryChanges changes;
    // Applies the value to every visible selected control, and only controls that actually change
    // enter the undo step. For example, setting Left to 120 on three controls, one already at 120,
    // records two changes.
    for (const ControlRef &ref : visibleOf(design, m_document.selection().controls())) {
        const ControlGeometry before = ControlGeometry::of(design.control(ref));
        ControlGeometry after = before;
        // Any field other than left, top or width is taken as height; only these four control
        // fields are connected to this method.
        if (field == m_left)
            after.Left = value;
        else if (field == m_top)
            after.Top = value;
        else if (field == m_width)
            after.Width = value;
        else
            after.Height = value;
        if (after != before)
            changes.push_back({ref, before, after});
    }
    // The undo text comes from the undoName property set in addTwipsRow, for example "Change
    // Width".
    m_document.changeGeometry(std::move(changes), QStringLiteral("Change ") + field->property("undoName").toString());
    accepted(field);
}

// Checks the text first, then the targets. A single text box among the visible selection refuses
// the whole edit, so no control's words change.
void PropertiesWindow::commitWords(const QString &text)
{
    if (text.isEmpty()) {
        // As with the Text command, a caption is never emptied.
        refuse(m_words, QStringLiteral("A caption cannot be empty."));
        return;
    }
    const std::vector<ControlRef> targets = visibleOf(m_document.design(), m_document.selection().controls());
    for (const ControlRef &ref : targets) {
        if (isTextBoxKind(ref.kind)) {
            refuse(m_words, QStringLiteral("This feature is not available for this control"));
            return;
        }
    }
    m_document.setWordsOf(targets, text, QStringLiteral("Change Caption"));
    accepted(m_words);
}

void PropertiesWindow::commitToolTip(const QString &text)
{
    // Tooltips take any text, empty included; there is no refusal path here.
    m_document.setToolTips(visibleOf(m_document.design(), m_document.selection().controls()), text,
                           QStringLiteral("Change ToolTip"));
    accepted(m_toolTip);
}

void PropertiesWindow::commitWindowCaption(const QString &text)
{
    // The window caption also takes any text, empty included.
    m_document.setWindowCaption(text, QStringLiteral("Change Window Caption"));
    accepted(m_caption);
}

void PropertiesWindow::commitWindowSize(PropertyField *field, const QString &text)
{
    // vertical picks the y pixel size of m_scale for the one-pixel floor and the largest-window
    // check.
    const bool vertical = field == m_windowHeight;
    const TwipsEntry entry = readWindowTwips(text, QLocale(), vertical, m_scale);
    if (!entry.twips) {
        refuse(field, entry.refusal);
        return;
    }
    const FormSettings &w = m_document.window();
    // The other side is passed on unchanged from the current window settings, so each undo step
    // changes one dimension.
    if (vertical)
        m_document.setWindowSize(w.Width, *entry.twips, QStringLiteral("Change Window Height"));
    else
        m_document.setWindowSize(*entry.twips, w.Height, QStringLiteral("Change Window Width"));
    accepted(field);
}

} // namespace vantrel
