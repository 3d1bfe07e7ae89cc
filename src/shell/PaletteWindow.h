#pragma once

#include <QMainWindow>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QPushButton;
class QToolButton;

namespace vantrel {

class DesignSurface;
class PaletteToolbar;
class Prompts;

// The palette: the program's main window with the toolbar and the menus. It
// owns the design surface and ends the program.
class PaletteWindow : public QMainWindow {
    Q_OBJECT
public:
    PaletteWindow(Prompts &prompts, DesignSurface &surface, QWidget *parent = nullptr);

    // Load: flat toolbar, design mode on, pending events, the command-line file.
    void load(const QStringList &arguments);

    // Sets or clears the flat look of a toolbar, then redraws it.
    static void ToolFlat(PaletteToolbar *ControlName, bool flat);

    PaletteToolbar *toolbar() const { return m_toolbar; }
    QPushButton *createXmlButton() const { return m_command6; }
    QMenu *toolsMenu() const { return m_mnuTools; }
    QAction *action(const QString &name) const;
    DesignSurface &surface() const { return m_surface; }

    // What "Create XML" starts.
    void setExportStarter(std::function<void()> start) { m_startExport = std::move(start); }

    // The command-line file: the arguments joined by blanks with every double
    // quote removed, or nothing when there are no arguments.
    static std::optional<QString> commandLineFile(const QStringList &arguments);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildToolbar();
    void buildMenus();
    QAction *addItem(QMenu *menu, const char *name, const QString &caption);
    void onToolbarButton(QToolButton *button);
    void toggleDesignMode();
    void showAbout();
    bool confirmExit();

    Prompts &m_prompts;
    DesignSurface &m_surface;
    PaletteToolbar *m_toolbar = nullptr;
    QPushButton *m_command6 = nullptr;
    QMenu *m_mnuTools = nullptr;
    QAction *m_mnuModeDesign = nullptr;
    std::function<void()> m_startExport;
    bool m_exitConfirmed = false;
};

} // namespace vantrel
