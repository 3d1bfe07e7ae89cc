#pragma once

#include <QMainWindow>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;

namespace vantrel {

class DesignFiles;
class DesignSurface;
class Document;
class ExportWizard;
class PaletteToolbar;
class PropertiesWindow;
class ClipboardCommands;
class ControlListWindow;
class ToolWindow;
class Prompts;

// The palette: the program's main window with the toolbar and the menus. It
// owns the design surface and ends the program.
class PaletteWindow : public QMainWindow {
    Q_OBJECT
public:
    PaletteWindow(Prompts &prompts, Document &document, DesignSurface &surface, QWidget *parent = nullptr);

    // Load: flat toolbar, design mode on, pending events, the command-line file.
    void load(const QStringList &arguments);

    // Sets or clears the flat look of a toolbar, then redraws it.
    static void ToolFlat(PaletteToolbar *ControlName, bool flat);

    PaletteToolbar *toolbar() const { return m_toolbar; }
    QPushButton *createXmlButton() const { return m_command6; }
    QMenu *toolsMenu() const { return m_mnuTools; }
    QAction *action(const QString &name) const;
    DesignSurface &surface() const { return m_surface; }
    Document &document() const { return m_document; }

    // View > Properties and View > Control List. Each is made when first
    // shown or asked for: a start that shows neither does not pay for them.
    PropertiesWindow *propertiesWindow();
    ControlListWindow *controlListWindow();
    // Shows the View menu's windows that showed when the program last ended.
    void restoreViewWindows();
    // What waits until the palette is first on the screen: Paste starts
    // following the clipboard.
    void firstShown();

    DesignFiles *designFiles() const { return m_designFiles; }
    // The "Create XML" wizard; the palette holds its caption and window ID.
    ExportWizard *exportWizard() const { return m_exportWizard; }

    // The command-line file: the arguments joined by blanks with every double
    // quote removed, or nothing when there are no arguments.
    static std::optional<QString> commandLineFile(const QStringList &arguments);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildToolbar();
    void buildMenus();
    void buildFileItems(QMenu *file);
    void buildEditMenu(QMenuBar *bar);
    void buildArrangeMenu(QMenuBar *bar);
    void buildViewMenu(QMenuBar *bar);
    void addSurfaceShortcuts(const QList<QAction *> &actions);
    void adoptViewWindow(ToolWindow *window, QAction *shownBy);
    QAction *addItem(QMenu *menu, const char *name, const QString &caption);
    void onToolbarButton(QToolButton *button);
    void toggleDesignMode();
    void showAbout();
    bool confirmExit();

    Prompts &m_prompts;
    Document &m_document;
    DesignSurface &m_surface;
    DesignFiles *m_designFiles = nullptr;
    PaletteToolbar *m_toolbar = nullptr;
    QPushButton *m_command6 = nullptr;
    QMenu *m_mnuTools = nullptr;
    QAction *m_mnuModeDesign = nullptr;
    ExportWizard *m_exportWizard = nullptr;
    ClipboardCommands *m_clipboard = nullptr;
    bool m_exitConfirmed = false;
    PropertiesWindow *m_properties = nullptr;
    ControlListWindow *m_controlList = nullptr;
    QAction *m_propertiesAction = nullptr;
    QAction *m_controlListAction = nullptr;
    bool m_viewPlacesRestored = false;
};

} // namespace vantrel
