/*
 * Builds the palette window. It is a strip sized in twips that holds the control toolbar and the
 * Create XML button, with a menu bar whose items drive the Document, the DesignSurface and
 * DesignFiles, and Properties and Control List tool windows made only when needed. The constructor
 * builds the toolbar, then the menus, then fixes the size. The export wizard is made last, so menu
 * lambdas read m_exportWizard only when triggered. Many actions are also added to the surface so
 * their shortcuts work there. Every close, whether from the Exit item, the close button or the
 * session manager, asks confirmExit at most once and then closes the surface.
 */
#include "shell/PaletteWindow.h"

#include "core/ControlKind.h"
#include "core/ProgramInfo.h"
#include "designfile/DocumentLoader.h"
#include "export/ExportWizard.h"
#include "shell/ControlListWindow.h"
#include "shell/ClipboardCommands.h"
#include "shell/DesignFiles.h"
#include "shell/PaletteTitle.h"
#include "shell/PaletteToolbar.h"
#include "shell/PropertiesWindow.h"
#include "shell/RecentFiles.h"
#include "shell/ToolbarPictures.h"
#include "document/Document.h"
#include "sizer/ControlSizer.h"
#include "sizer/DragMath.h"
#include "widgets/Prompts.h"
#include "widgets/WindowState.h"
#include "surface/DesignSurface.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QToolButton>
#include <QUndoStack>

namespace vantrel {

namespace {
// Twips of the palette's layout.
constexpr float clientWidth = 9150;
constexpr float clientHeight = 540;
// The palette's first place on screen; the constructor converts it with the surface's twip scale,
// like every twip value here.
constexpr float paletteLeft = 1635;
constexpr float paletteTop = 1935;
constexpr float toolbarHeight = 525;
// The toolbar's five keyed buttons are 480 twips wide each, so they end at 5 × 480 = 2400 twips,
// where Create XML begins.
constexpr float command6Left = 2400;
constexpr float command6Width = 1695;
constexpr float command6Height = 495;

// The toolbar's buttons from left to right; a button's key is its only
// identity and also names its picture. Its tool tip is the kind's name.
struct ToolbarEntry {
    const char *key;
    ControlKind kind;
};
// onToolbarButton walks this same array to turn a clicked key back into its kind, so each key must
// appear only once.
const ToolbarEntry toolbarEntries[] = {
    {"label", ControlKind::Label},
    {"text", ControlKind::TextBox},
    {"check", ControlKind::CheckBox},
    {"option", ControlKind::OptionButton},
    {"button", ControlKind::Button},
};
} // namespace

// With CustomizeWindowHint only the named buttons show: minimise and close, with no maximise;
// MSWindowsFixedSizeDialogHint gives a fixed-size frame on Windows.
PaletteWindow::PaletteWindow(Prompts &prompts, Document &document, DesignSurface &surface, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint),
      m_prompts(prompts), m_document(document), m_surface(surface),
      m_designFiles(new DesignFiles(prompts, document, surface, this, this))
{
    setObjectName(QStringLiteral("frmMain"));
    showFileInTitle(this, document);
    // buildToolbar must run before buildMenus: it makes m_command6, which the File menu's Create
    // XML item clicks, and the central widget sized below.
    buildToolbar();
    buildMenus();
    const TwipScale s = surface.twipScale();
    auto *client = centralWidget();
    // At 96 DPI, where 15 twips make a pixel, the client is 9150 / 15 = 610 by 540 / 15 = 36
    // pixels.
    client->setFixedSize(s.twipsToPixelsX(clientWidth), s.twipsToPixelsY(clientHeight));
    // sizeHint adds the menu bar above the client, so the window is fixed at client plus menu bar;
    // this needs the menus to be built already.
    setFixedSize(sizeHint());
    move(s.twipsToPixelsX(paletteLeft), s.twipsToPixelsY(paletteTop));
    m_surface.setToolsMenu(m_mnuTools);

    m_exportWizard = new ExportWizard(prompts, this, document, &surface, this);
    // DesignFiles is made in the initializer list, before the wizard exists, so it gets the wizard
    // afterwards.
    m_designFiles->setExportWizard(m_exportWizard);
    connect(m_command6, &QPushButton::clicked, m_exportWizard, &ExportWizard::start);
    // Leaving the program closes open wizard steps: the surface's close does it.
    connect(&surface, &DesignSurface::unloading, m_exportWizard, &ExportWizard::closeSteps);

    // Windows ending the session asks the same question as every other close.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        // Without interaction nothing can be asked, so the session ends unasked; once an exit is
        // confirmed, a second request does not ask again.
        if (!manager.allowsInteraction() || m_exitConfirmed)
            return;
        if (!confirmExit()) {
            // Refusing to exit cancels the logout or shutdown.
            manager.cancel();
            return;
        }
        // Set before the close so that closeEvent does not ask a second time.
        m_exitConfirmed = true;
        // Queued, so the close runs from the event loop after this handler has returned.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    });
}

void PaletteWindow::buildToolbar()
{
    const TwipScale s = m_surface.twipScale();
    auto *client = new QWidget(this);
    setCentralWidget(client);
    m_toolbar = new PaletteToolbar(s, client);
    m_toolbar->setGeometry(0, 0, s.twipsToPixelsX(clientWidth), s.twipsToPixelsY(toolbarHeight));
    // Each entry's key becomes the button's object name, its "key" property and its picture key;
    // the tooltip is the kind's display name.
    for (const ToolbarEntry &e : toolbarEntries)
        m_toolbar->addKeyedButton(QString::fromLatin1(e.key), QString::fromLatin1(kindInfo(e.kind).displayName),
                                  QString::fromLatin1(e.key));
    connect(m_toolbar, &PaletteToolbar::buttonClicked, this, &PaletteWindow::onToolbarButton);

    // Create XML is a child of the toolbar but not one of its keyed buttons, so it is not in
    // buttons() and its clicks emit no buttonClicked.
    m_command6 = new QPushButton(QStringLiteral("Create XML"), m_toolbar);
    m_command6->setObjectName(QStringLiteral("Command6"));
    m_command6->setToolTip(QStringLiteral("Create XML"));
    m_command6->setAccessibleName(m_command6->toolTip());
    m_command6->setGeometry(s.twipsToPixelsX(command6Left), 0, s.twipsToPixelsX(command6Width),
                            s.twipsToPixelsY(command6Height));
}

// Every item gets an object name, which is how action() finds it later.
QAction *PaletteWindow::addItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

void PaletteWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    // A menu bar kept inside the window counts in the sizeHint that the constructor fixes as the
    // window's size.
    bar->setNativeMenuBar(false);

    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    buildFileItems(file);
    // The item clicks the button rather than calling the wizard, so the menu and the button take
    // one path.
    connect(addItem(file, "mnuCreate", QStringLiteral("&Create XML")), &QAction::triggered, m_command6,
            &QPushButton::click);
    // The wizard is made after the menus; it is looked up when the item is chosen.
    connect(addItem(file, "mnuCreateInFolder", QStringLiteral("Create XML in &Folder\u2026")), &QAction::triggered,
            this, [this] { m_exportWizard->startInFolder(); });
    file->addSeparator();
    // Exit goes through close(), so it meets the same closeEvent check as the title bar's close
    // button.
    connect(addItem(file, "mnuExit", QStringLiteral("E&xit")), &QAction::triggered, this, &QWidget::close);

    buildEditMenu(bar);

    QMenu *add = bar->addMenu(QStringLiteral("Add"));
    add->setObjectName(QStringLiteral("mnuAdd"));
    // Each item is captioned with its kind's name.
    const struct {
        const char *name;
        ControlKind kind;
    } addItems[] = {
        {"mnuTextBox", ControlKind::TextBox},
        {"mnuCheckBox", ControlKind::CheckBox},
        {"mnuLabel", ControlKind::Label},
        {"mnuOptionButton", ControlKind::OptionButton},
        {"mnuButton", ControlKind::Button},
    };
    for (const auto &item : addItems) {
        const ControlKind kind = item.kind;
        // kind is copied per iteration so each lambda adds its own kind.
        connect(addItem(add, item.name, QString::fromLatin1(kindInfo(kind).displayName)), &QAction::triggered, this,
                [this, kind] { m_surface.addControl(kind); });
    }

    m_mnuTools = bar->addMenu(QStringLiteral("Tools"));
    m_mnuTools->setObjectName(QStringLiteral("mnuTools"));
    m_mnuModeDesign = addItem(m_mnuTools, "mnuModeDesign", QStringLiteral("&Design Mode"));
    m_mnuModeDesign->setCheckable(true);
    // Checked at first; load triggers the action once, which flips both the check and the
    // document's mode, and aboutToShow resets the check from the document.
    m_mnuModeDesign->setChecked(true);
    connect(m_mnuModeDesign, &QAction::triggered, this, &PaletteWindow::toggleDesignMode);
    connect(addItem(m_mnuTools, "mnuAlign", QStringLiteral("Align")), &QAction::triggered, this,
            [this] { m_document.alignAll(); });
    // The check mark always shows the surface's design mode when the menu opens.
    connect(m_mnuTools, &QMenu::aboutToShow, this, [this] { m_mnuModeDesign->setChecked(m_document.designMode()); });

    buildArrangeMenu(bar);
    buildViewMenu(bar);

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(addItem(help, "mnuAbout", QStringLiteral("&About")), &QAction::triggered, this,
            &PaletteWindow::showAbout);
}

void PaletteWindow::buildFileItems(QMenu *file)
{
    QAction *open = addItem(file, "mnuOpen", QStringLiteral("&Open\u2026"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, m_designFiles, &DesignFiles::open);
    QAction *save = addItem(file, "mnuSave", QStringLiteral("&Save"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, m_designFiles, &DesignFiles::save);
    QAction *saveAs = addItem(file, "mnuSaveAs", QStringLiteral("Save &As\u2026"));
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(saveAs, &QAction::triggered, m_designFiles, &DesignFiles::saveAs);
    new RecentFilesMenu(m_prompts, *m_designFiles, this, file);
    file->addSeparator();
    // Open, Save and Save As are also given to the surface, so their keys work while it is active.
    addSurfaceShortcuts({open, save, saveAs});
}

void PaletteWindow::buildEditMenu(QMenuBar *bar)
{
    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    QUndoStack *stack = m_document.undoStack();
    // The items name what they take back, as "Undo Align".
    QAction *undo = stack->createUndoAction(edit, QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("mnuUndo"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction *redo = stack->createRedoAction(edit, QStringLiteral("&Redo"));
    redo->setObjectName(QStringLiteral("mnuRedo"));
    // Both common redo keys are set explicitly; QKeySequence::Redo would give different keys on
    // different platforms.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    // Paste does not follow the clipboard yet; firstShown starts that once the palette is on
    // screen.
    m_clipboard = new ClipboardCommands(m_prompts, m_document, m_surface, this);
    const QList<QAction *> clipboardItems = m_clipboard->actions();
    edit->addActions(clipboardItems);
    addSurfaceShortcuts(clipboardItems);
    QAction *remove = addItem(edit, "mnuDelete", QStringLiteral("&Delete"));
    remove->setShortcut(QKeySequence::Delete);
    connect(remove, &QAction::triggered, &m_document, &Document::deleteSelection);
    QAction *selectAll = addItem(edit, "mnuSelectAll", QStringLiteral("Select &All"));
    selectAll->setShortcut(QKeySequence::SelectAll);
    connect(selectAll, &QAction::triggered, &m_document, &Document::selectAll);
    addSurfaceShortcuts({undo, redo, remove, selectAll});
    const auto followSelection = [this, remove] { remove->setEnabled(!m_document.selection().isEmpty()); };
    connect(&m_document, &Document::selectionChanged, this, followSelection);
    // Run once now, because selectionChanged has not fired for the selection the document already
    // has.
    followSelection();
}

void PaletteWindow::buildArrangeMenu(QMenuBar *bar)
{
    QMenu *arrange = bar->addMenu(QStringLiteral("A&rrange"));
    arrange->setObjectName(QStringLiteral("mnuArrange"));
    const struct {
        const char *name;
        ArrangeCommand command;
        bool separatorBefore;
    } items[] = {
        {"mnuAlignLefts", ArrangeCommand::AlignLefts, false},
        {"mnuAlignCentres", ArrangeCommand::AlignCentres, false},
        {"mnuAlignRights", ArrangeCommand::AlignRights, false},
        {"mnuAlignTops", ArrangeCommand::AlignTops, true},
        {"mnuAlignMiddles", ArrangeCommand::AlignMiddles, false},
        {"mnuAlignBottoms", ArrangeCommand::AlignBottoms, false},
        {"mnuSameWidth", ArrangeCommand::SameWidth, true},
        {"mnuSameHeight", ArrangeCommand::SameHeight, false},
        {"mnuSameSize", ArrangeCommand::SameSize, false},
        {"mnuDistributeHorizontally", ArrangeCommand::DistributeHorizontally, true},
        {"mnuDistributeVertically", ArrangeCommand::DistributeVertically, false},
        {"mnuCentreHorizontally", ArrangeCommand::CentreHorizontally, true},
        {"mnuCentreVertically", ArrangeCommand::CentreVertically, false},
        {"mnuBringToFront", ArrangeCommand::BringToFront, true},
        {"mnuSendToBack", ArrangeCommand::SendToBack, false},
    };
    // Each action is kept with its command so the enabling lambda can look up its flag.
    QList<QPair<QAction *, ArrangeCommand>> actions;
    for (const auto &item : items) {
        if (item.separatorBefore)
            arrange->addSeparator();
        QAction *a = addItem(arrange, item.name, arrangeMenuCaption(item.command));
        const ArrangeCommand command = item.command;
        connect(a, &QAction::triggered, this, [this, command] { m_document.arrange(command); });
        actions.append({a, command});
    }
    // An item that does not apply to the selection as it is stays disabled.
    const auto followSelection = [this, actions] {
        // arrangeable() gives one flag per command, indexed by the enum's value, so
        // can[static_cast<int>(ArrangeCommand::SameWidth)] decides Same Width.
        const std::array<bool, arrangeCommandCount> can = m_document.arrangeable();
        for (const auto &[action, command] : actions)
            action->setEnabled(can[static_cast<int>(command)]);
    };
    connect(&m_document, &Document::selectionChanged, this, followSelection);
    // The enabling is rechecked on every selection change, again as the menu opens, and once now
    // for the start.
    connect(arrange, &QMenu::aboutToShow, this, followSelection);
    followSelection();
}

void PaletteWindow::buildViewMenu(QMenuBar *bar)
{
    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    // A drag changes the design only at its release; Properties follows it
    // live once it has been made.
    connect(m_surface.sizer(), &ControlSizer::dragMoved, this, [this](const SizerRect &rect) {
        // The sizer's signals never make Properties; they only feed it once it exists.
        if (m_properties)
            m_properties->showDragGeometry(appliedGeometry(rect));
    });
    connect(m_surface.sizer(), &ControlSizer::dragEnded, this, [this] {
        if (m_properties)
            m_properties->dragEnded();
    });
    m_propertiesAction = addItem(view, "mnuProperties", QStringLiteral("&Properties"));
    m_propertiesAction->setShortcut(QKeySequence(Qt::Key_F4));
    m_controlListAction = addItem(view, "mnuControlList", QStringLiteral("&Control List"));
    const QList<QAction *> actions{m_propertiesAction, m_controlListAction};
    for (QAction *a : actions) {
        a->setCheckable(true);
        // A window never made has nothing to hide.
        connect(a, &QAction::toggled, this, [this, a](bool wanted) {
            // Both actions share this lambda, so the action it was made for decides which window
            // it concerns.
            const bool properties = a == m_propertiesAction;
            // Checking an item makes its window on demand; unchecking returns early so that a
            // window is never made only to be hidden.
            if (!wanted && !(properties ? static_cast<ToolWindow *>(m_properties) : m_controlList))
                return;
            (properties ? static_cast<ToolWindow *>(propertiesWindow()) : controlListWindow())->setWanted(wanted);
        });
    }
    addSurfaceShortcuts(actions);
}

PropertiesWindow *PaletteWindow::propertiesWindow()
{
    if (!m_properties) {
        // Made on first request and owned by the palette; later calls return the same window.
        m_properties = new PropertiesWindow(m_document, m_surface.twipScale(), this);
        // The wizard is made after the menus.
        m_properties->setExportTextsSource([this] {
            // Before the wizard exists, the texts come straight from the document's caption and
            // window ID.
            return m_exportWizard ? m_exportWizard->offeredTexts()
                                  : ExportTexts{m_document.exportCaption(), m_document.exportWindowId()};
        });
        // Shown for the first time, beside the surface: Properties, then the list.
        m_properties->setFirstPlace([this] { return m_surface.frameGeometry().topRight() + QPoint(8, 0); });
        adoptViewWindow(m_properties, m_propertiesAction);
    }
    return m_properties;
}

ControlListWindow *PaletteWindow::controlListWindow()
{
    if (!m_controlList) {
        m_controlList = new ControlListWindow(
            m_document, [this](ControlRef ref) { m_surface.editText(ref); }, this);
        m_controlList->setFirstPlace([this] {
            // This calls propertiesWindow(), so placing the list makes Properties if needed. With
            // the surface's right edge at x = 800 and Properties 300 wide at 808, the list goes to
            // 800 + 16 + 300 = 1116, leaving an 8-pixel gap.
            return m_surface.frameGeometry().topRight() + QPoint(16 + propertiesWindow()->frameGeometry().width(), 0);
        });
        adoptViewWindow(m_controlList, m_controlListAction);
    }
    return m_controlList;
}

void PaletteWindow::adoptViewWindow(ToolWindow *window, QAction *shownBy)
{
    // Unchecking fires toggled(false), which calls setWanted(false) through the View menu's
    // lambda.
    connect(window, &ToolWindow::closedByUser, shownBy, [shownBy] { shownBy->setChecked(false); });
    // The shortcut works from the tool windows too.
    window->addAction(shownBy);
    // Made after the start: where the last run left it, hidden until the
    // View menu shows it.
    if (m_viewPlacesRestored)
        window->takeEarlierPlace();
}

void PaletteWindow::restoreViewWindows()
{
    // Only a window that showed when the program last ended is made now;
    // making both took a third of the start-up.
    const struct {
        QString objectName;
        QAction *shownBy;
    } views[] = {{QStringLiteral("propertiesWindow"), m_propertiesAction},
                 {QStringLiteral("controlListWindow"), m_controlListAction}};
    for (const auto &view : views) {
        // A window already made, for example by an early request, is restored even if it was not
        // shown last time.
        const bool made = view.shownBy == m_propertiesAction ? m_properties != nullptr : m_controlList != nullptr;
        if (!made && !ToolWindow::shownLastTime(view.objectName))
            continue;
        ToolWindow *window = view.shownBy == m_propertiesAction ? static_cast<ToolWindow *>(propertiesWindow())
                                                                : controlListWindow();
        // Each window is made and placed in the fixed order Properties then Control List, so
        // Control List's first place can rely on Properties.
        window->restorePlace();
        if (window->isWanted())
            view.shownBy->setChecked(true);
    }
    // From now on, windows made later take their earlier place in adoptViewWindow.
    m_viewPlacesRestored = true;
}

void PaletteWindow::firstShown()
{
    m_clipboard->followClipboard();
}

void PaletteWindow::addSurfaceShortcuts(const QList<QAction *> &actions)
{
    // An action's shortcut works in every window that carries it.
    m_surface.addActions(actions);
}

QAction *PaletteWindow::action(const QString &name) const
{
    // findChild searches all descendants recursively, so items parented to their menus are found;
    // it returns null when no name matches.
    return findChild<QAction *>(name);
}

void PaletteWindow::ToolFlat(PaletteToolbar *ControlName, bool flat)
{
    if (!ControlName)
        return;
    // A null toolbar is ignored. The bit is cleared only when it is set, and set when flat is
    // wanted, so 0x801 with flat false becomes 0x001; setStyleBits then updates auto-raise on
    // every button.
    quint32 style = ControlName->styleBits();
    if (!flat && (style & PaletteToolbar::FlatStyle))
        style &= ~PaletteToolbar::FlatStyle;
    else if (flat)
        style |= PaletteToolbar::FlatStyle;
    ControlName->setStyleBits(style);
    ControlName->update();
}

void PaletteWindow::load(const QStringList &arguments)
{
    ToolFlat(m_toolbar, true);
    m_toolbar->update();
    // Triggering flips the action's check and runs toggleDesignMode, which flips the document's
    // mode from its own value.
    m_mnuModeDesign->trigger();
    // Pending events run before the file is read, so the window changes above are handled first.
    QCoreApplication::processEvents();
    if (const std::optional<QString> file = commandLineFile(arguments)) {
        // Read once: what the file is and what it holds come from the same bytes.
        const DocumentFile read = readDocumentFile(*file);
        // One read decides between replacing the design and loading a dialog file at start.
        if (read.replacesDesign())
            m_designFiles->openAtStart(read);
        else
            m_designFiles->loadDialogAtStart(read);
    }
}

std::optional<QString> PaletteWindow::commandLineFile(const QStringList &arguments)
{
    // One empty argument ("") is a command line all the same: it loads the
    // empty path, which is then reported as a file that cannot be opened.
    if (arguments.isEmpty())
        return std::nullopt;
    // A path split by the shell is rejoined: the arguments My and "Design.vwd" give My Design.vwd.
    return arguments.join(QLatin1Char(' ')).remove(QLatin1Char('"'));
}

void PaletteWindow::onToolbarButton(QToolButton *button)
{
    // Exact, case-sensitive comparison of the key, in the toolbar's order.
    const QString key = button->property("key").toString();
    // A key that matches no entry adds nothing.
    for (const ToolbarEntry &e : toolbarEntries) {
        if (key == QLatin1String(e.key)) {
            m_surface.addControl(e.kind);
            return;
        }
    }
}

void PaletteWindow::toggleDesignMode()
{
    // The action has already flipped its own check mark.
    m_document.setDesignMode(!m_document.designMode());
    // Several controls are selected only in design mode; out of it the
    // framed control keeps its handles, as before there was a selection, and
    // the keys and the Arrange menu act on it alone.
    if (!m_document.designMode())
        m_document.narrowSelectionToFramed();
}

void PaletteWindow::showAbout()
{
    // Each arg fills the lowest remaining placeholder, so a version of 2, 0 and 5 reads as v2.0.5,
    // with CR LF line breaks around the comments.
    const QString text = QStringLiteral("%1 v%2.%3.%4\r\n\r\n%5\r\n%6")
                             .arg(ProgramInfo::title())
                             .arg(ProgramInfo::versionMajor())
                             .arg(ProgramInfo::versionMinor())
                             .arg(ProgramInfo::versionRevision())
                             .arg(ProgramInfo::comments(), ProgramInfo::legalCopyright());
    m_prompts.messageBox(this, text, ProgramInfo::titleWith(QStringLiteral(" - About")), Prompts::Icon::Information,
                         Prompts::Buttons::Ok);
}

bool PaletteWindow::confirmExit()
{
    return m_designFiles->confirmExit();
}

void PaletteWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Only window state changes matter, and only while the surface is on screen; a hidden surface
    // is never shown by this.
    if (event->type() != QEvent::WindowStateChange || !m_surface.isVisible())
        return;
    // The surface is owned by the palette: minimised and restored with it.
    // Window managers do so only for some kinds of owned windows, so the
    // palette asks for it itself; a surface minimised on its own comes back too.
    const bool wasMinimized = static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized;
    // Minimising the palette minimises the surface; restoring the palette from minimised restores
    // the surface if it is minimised.
    if (isMinimized() && !m_surface.isMinimized())
        m_surface.showMinimized();
    else if (wasMinimized && !isMinimized())
        showIfMinimized(&m_surface);
}

void PaletteWindow::closeEvent(QCloseEvent *event)
{
    // A close already confirmed, as from the session manager, does not ask again; a refusal keeps
    // the window open.
    if (!m_exitConfirmed && !confirmExit()) {
        event->ignore();
        return;
    }
    // Later close events pass without a question.
    m_exitConfirmed = true;
    // The surface is closed first, then the palette's close is accepted.
    m_surface.closeWithOwner();
    event->accept();
}

} // namespace vantrel
