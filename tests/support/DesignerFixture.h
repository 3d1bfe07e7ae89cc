#pragma once

#include "document/Document.h"
#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "support/FakePrompts.h"
#include "surface/DesignSurface.h"

#include <QAction>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <initializer_list>

namespace vantrel::test {

// The program's windows as it starts them, every box answered from a
// script: what the tests of the views that show one design stand on. A test
// class derives from it beside QObject and starts the windows afresh in its
// init(), so no test sees what the one before it left.
class DesignerFixture {
protected:
    FakePrompts prompts;
    DesignerWindows windows;

    Document &document() { return *windows.document; }
    Design &design() { return document().design(); }
    DesignSurface &surface() { return *windows.surface; }
    QUndoStack &stack() { return *document().undoStack(); }
    QAction *action(const char *name) { return windows.palette->action(QString::fromLatin1(name)); }

    // Which tool windows show is remembered in the settings: the tests keep
    // theirs apart from the user's and start from none. The test mode's
    // folder is one for every test program, and tests run side by side, so
    // each process keeps its settings in a folder of its own.
    static void startFromEmptySettings()
    {
        QStandardPaths::setTestModeEnabled(true);
        static const QTemporaryDir folder;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings().clear();
    }

    // New windows with new prompts; false when the palette or the surface
    // never comes on screen.
    [[nodiscard]] bool startWindows()
    {
        prompts = FakePrompts();
        windows = DesignerWindows::start(prompts, {});
        return QTest::qWaitForWindowExposed(windows.palette.get()) && QTest::qWaitForWindowExposed(windows.surface);
    }

    // One control of each kind given, in order, each on top of the ones
    // before; false, with the failure said, when one is not added.
    [[nodiscard]] bool addControls(std::initializer_list<ControlKind> kinds)
    {
        for (ControlKind kind : kinds) {
            if (!QTest::qCompare(document().addControl(kind), Document::AddOutcome::Added,
                                 "document().addControl(kind)", "Document::AddOutcome::Added", __FILE__, __LINE__))
                return false;
        }
        return true;
    }

    // The window active, as after a user's click on it.
    [[nodiscard]] static bool activate(QWidget *window)
    {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }

    // Closes the windows, saying Yes should a box ask, and forgets which
    // tool windows showed.
    void closeWindows()
    {
        prompts.nextAnswer = Prompts::Answer::Yes;
        windows.palette.reset();
        QSettings().clear();
    }
};

} // namespace vantrel::test
