#pragma once

#include "designfile/HeadlessExport.h"

#include <QString>
#include <QStringList>

namespace vantrel {

// What the command line asks for. The options are recognised only when the
// first argument starts with "--"; any other command line is the old one,
// which names a file to open in the windows (PaletteWindow::commandLineFile).
class CommandLine {
public:
    enum class Action { OpenWindows, Export, ShowHelp, ShowVersion, UsageError };

    // Whether a command line whose first argument (after the program's own
    // name) is this one is made of options.
    static bool startsWithOption(const QString &firstArgument);

    // arguments as QCoreApplication::arguments() gives them, the program first.
    static CommandLine parse(const QStringList &arguments);

    Action action() const { return m_action; }
    // For Export.
    const HeadlessExportRequest &exportRequest() const { return m_export; }
    // For UsageError: what is wrong, in one line.
    QString usageError() const { return m_usageError; }
    // For ShowHelp: every option and what it does.
    QString helpText() const { return m_helpText; }
    // "Vantrel Window Designer 1.1.3"
    static QString versionText();

    // From here on, Qt's own debug, information and warning messages go
    // nowhere; critical and fatal ones still reach standard error. For the
    // command line of options only, whose user reads just the program's
    // own messages.
    static void keepQtWarningsBack();

private:
    static CommandLine usageError(const QString &error);

    Action m_action = Action::OpenWindows;
    HeadlessExportRequest m_export;
    QString m_usageError;
    QString m_helpText;
};

} // namespace vantrel
