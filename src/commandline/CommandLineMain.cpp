/*
 * Runs a command line of options with QtCore alone. isCommandLineOfOptions decides from the raw
 * argv before any application object exists. runCommandLine silences Qt's warnings, creates the
 * core application and names the program, then runOptions maps the parsed action to a message and
 * an exit status.
 */
#include "commandline/CommandLineMain.h"

#include "core/ProgramInfo.h"
#include "designfile/HeadlessExport.h"
#include "commandline/CommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>

namespace vantrel {

namespace {

void printLine(std::FILE *stream, const QString &text)
{
    // qPrintable converts the text to the local 8-bit encoding before it is written.
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
}

int exitWith(ExitStatus status) { return static_cast<int>(status); }

int runOptions(const QStringList &arguments)
{
    const CommandLine line = CommandLine::parse(arguments);
    switch (line.action()) {
    case CommandLine::Action::ShowHelp:
        printLine(stdout, line.helpText());
        return exitWith(ExitStatus::Success);
    case CommandLine::Action::ShowVersion:
        printLine(stdout, CommandLine::versionText());
        return exitWith(ExitStatus::Success);
    case CommandLine::Action::UsageError: {
        // Only the file name, so "/usr/bin/prog" appears as "prog" in the message and in its
        // --help hint.
        const QString program = QFileInfo(arguments.first()).fileName();
        printLine(stderr,
                  QStringLiteral("%1: %2\nTry '%1 --help' for more information.").arg(program, line.usageError()));
        return exitWith(ExitStatus::UsageError);
    }
    case CommandLine::Action::Export: {
        const HeadlessExportResult result = exportHeadless(line.exportRequest(), QLocale::system());
        // A successful export prints nothing; the message is written only on failure.
        if (result.status != ExitStatus::Success)
            printLine(stderr, result.message);
        return exitWith(result.status);
    }
    case CommandLine::Action::OpenWindows: // never for a command line of options
        break;
    }
    // OpenWindows is not an action for options, so reaching here ends as a usage error.
    return exitWith(ExitStatus::UsageError);
}

} // namespace

void setProgramNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrel"));
    QCoreApplication::setApplicationName(ProgramInfo::title());
    QCoreApplication::setApplicationVersion(ProgramInfo::version());
}

bool isCommandLineOfOptions(int argc, char **argv)
{
    return argc > 1 && CommandLine::startsWithOption(QString::fromLocal8Bit(argv[1]));
}

int runCommandLine(int argc, char **argv)
{
    // Installed before the QCoreApplication is built, so warnings raised while it starts are
    // dropped too.
    CommandLine::keepQtWarningsBack();
    QCoreApplication app(argc, argv);
    setProgramNames();
    return runOptions(QCoreApplication::arguments());
}

} // namespace vantrel
