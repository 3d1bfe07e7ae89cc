#include "shell/Main.h"

#include "core/ProgramInfo.h"
#include "designfile/HeadlessExport.h"
#include "shell/CommandLine.h"
#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "widgets/QtPrompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>

namespace vantrel {

namespace {

// The id of the installed desktop entry, so that the desktop matches the
// windows to it.
const QString desktopFileName = QStringLiteral("org.vantrel.WindowDesigner");

void setProgramNames()
{
    // The settings (recent files) are kept under these names.
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrel"));
    QCoreApplication::setApplicationName(ProgramInfo::title());
    QCoreApplication::setApplicationVersion(ProgramInfo::version());
}

void print(std::FILE *stream, const QString &text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
}

int exitWith(ExitStatus status) { return static_cast<int>(status); }

// The command line of options: it opens no window and needs no display.
int runOptions(const QStringList &arguments)
{
    const CommandLine line = CommandLine::parse(arguments);
    switch (line.action()) {
    case CommandLine::Action::ShowHelp:
        print(stdout, line.helpText());
        return exitWith(ExitStatus::Success);
    case CommandLine::Action::ShowVersion:
        print(stdout, CommandLine::versionText());
        return exitWith(ExitStatus::Success);
    case CommandLine::Action::UsageError: {
        const QString program = QFileInfo(arguments.first()).fileName();
        print(stderr, QStringLiteral("%1: %2\nTry '%1 --help' for more information.").arg(program, line.usageError()));
        return exitWith(ExitStatus::UsageError);
    }
    case CommandLine::Action::Export: {
        const HeadlessExportResult result = exportHeadless(line.exportRequest(), QLocale::system());
        if (result.status != ExitStatus::Success)
            print(stderr, result.message);
        return exitWith(result.status);
    }
    case CommandLine::Action::OpenWindows: // never for a command line of options
        break;
    }
    return exitWith(ExitStatus::UsageError);
}

} // namespace

int Main(int argc, char **argv)
{
    // Decided before any application object exists: the options path must
    // not load a platform plugin, which would need a display.
    if (argc > 1 && CommandLine::startsWithOption(QString::fromLocal8Bit(argv[1]))) {
        CommandLine::keepQtWarningsBack();
        QCoreApplication app(argc, argv);
        setProgramNames();
        return runOptions(QCoreApplication::arguments());
    }

    QApplication app(argc, argv);
    setProgramNames();
    QGuiApplication::setDesktopFileName(desktopFileName);
    // The program icon comes once the palette is on screen: see DesignerWindows.

    QtPrompts prompts;
    DesignerWindows windows = DesignerWindows::start(prompts, QApplication::arguments().mid(1));
    return app.exec();
}

} // namespace vantrel
