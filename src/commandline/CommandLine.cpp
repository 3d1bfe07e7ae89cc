/*
 * Turns the program's arguments into one action: open the windows, export, show help, show the
 * version, or refuse with a one-line usage error. parse keeps the default OpenWindows unless the
 * first argument after the program starts with "--". Only then does it describe the Options to a
 * QCommandLineParser and check help, version and the export in that order. keepQtWarningsBack
 * installs a handler that drops Qt's messages below critical and hands critical and fatal ones to
 * the handler that was in force before.
 */
#include "commandline/CommandLine.h"

#include "core/ProgramInfo.h"

#include <QCommandLineParser>

namespace vantrel {

namespace {

const QString description = QStringLiteral(
    "Lays out dialog windows by hand and exports them as Interface.xml for the\n"
    "script host.\n"
    "\n"
    "Without options, opens the designer's windows and loads FILE onto the design\n"
    "surface; the arguments are then joined with blanks and stripped of double\n"
    "quotes, so a path with blanks needs no quotes. The options below are\n"
    "recognised only when the first argument starts with \"--\".\n"
    "\n"
    "With --export, writes the Interface.xml that Create XML would write for FILE\n"
    "(or for the empty design) to OUT and ends, without a window or a display. The\n"
    "window's size comes from FILE (a dialog file's form block), or is the start-up\n"
    "size, in whole pixels at 15 twips per pixel. Numbers use the locale's decimal\n"
    "separator. An Interface.xml as FILE, without --caption and --window-id, is\n"
    "written again byte for byte.\n"
    "Exit status: 0 written, 1 FILE refused, 2 command line not understood,\n"
    "3 OUT not written.");

// The options, with what --help tells of each.
struct Options {
    QCommandLineOption exportTo{QStringLiteral("export"),
                                QStringLiteral("Write the Interface.xml document to OUT and end, without a window."),
                                QStringLiteral("OUT")};
    QCommandLineOption caption{QStringLiteral("caption"),
                               QStringLiteral("The window's caption in the document; when not given, that of "
                                              "FILE if it is an Interface.xml, else empty. Only with --export."),
                               QStringLiteral("TEXT")};
    QCommandLineOption windowId{QStringLiteral("window-id"),
                                QStringLiteral("The window ID in the document; when not given, that of FILE if "
                                               "it is an Interface.xml, else empty. Only with --export."),
                                QStringLiteral("TEXT")};
    // An ordinary option like the others, so parse itself checks it and returns ShowHelp with the
    // parser's help text; the parser neither prints nor ends the program.
    QCommandLineOption help{QStringLiteral("help"), QStringLiteral("Describe every option and end.")};
    QCommandLineOption version{QStringLiteral("version"),
                               QStringLiteral("Print \"%1\" and end.").arg(CommandLine::versionText())};

    void describe(QCommandLineParser &parser) const
    {
        parser.setApplicationDescription(description);
        parser.addOptions({exportTo, caption, windowId, help, version});
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("A dialog description file (.dlg), a design file (.vwd) or an "
                                                    "Interface.xml exported before."),
                                     QStringLiteral("[FILE]"));
    }
};

// What keeps a parsed command line from being an export; empty when nothing does.
QString exportProblem(const QCommandLineParser &parser, const Options &options)
{
    // Without --export there is nothing to do; --caption or --window-id given alone get the more
    // precise message.
    if (!parser.isSet(options.exportTo)) {
        return parser.isSet(options.caption) || parser.isSet(options.windowId)
                   ? QStringLiteral("--caption and --window-id go only with --export.")
                   : QStringLiteral("Nothing to do: give --export OUT.");
    }
    // values() lists every occurrence, so "--export a --export b" counts two and is refused rather
    // than one of them being used.
    for (const QCommandLineOption *option : {&options.exportTo, &options.caption, &options.windowId}) {
        if (parser.values(*option).size() > 1)
            return QStringLiteral("--%1 is given more than once.").arg(option->names().first());
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return QStringLiteral("Only one FILE is read, but %1 are given: %2.")
            .arg(files.size())
            .arg(files.join(QStringLiteral(", ")));
    // "--export=" parses as an option with an empty value, so it gets past the checks above and is
    // refused here.
    if (parser.value(options.exportTo).isEmpty())
        return QStringLiteral("The OUT of --export is empty.");
    return {};
}

// The handler in force before ours: Qt's own, which writes to standard error.
QtMessageHandler earlierHandler = nullptr;

// Qt's warnings, such as "QFSFileEngine::open: No file name specified",
// speak of the program's insides and would come before its own message.
// Critical and fatal ones are kept: they tell why the program ends abnormally.
void dropQtWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if ((type == QtCriticalMsg || type == QtFatalMsg) && earlierHandler)
        earlierHandler(type, context, message);
}

} // namespace

void CommandLine::keepQtWarningsBack()
{
    // qInstallMessageHandler returns the handler it replaces. On a second call that is
    // dropQtWarnings itself, and storing it would make a critical message call dropQtWarnings over
    // and over; so only the first earlier handler is kept.
    QtMessageHandler earlier = qInstallMessageHandler(dropQtWarnings);
    if (earlier != dropQtWarnings)
        earlierHandler = earlier;
}

bool CommandLine::startsWithOption(const QString &firstArgument)
{
    return firstArgument.startsWith(QLatin1String("--"));
}

QString CommandLine::versionText()
{
    return ProgramInfo::title() + QLatin1Char(' ') + ProgramInfo::version();
}

CommandLine CommandLine::usageError(const QString &error)
{
    CommandLine line;
    line.m_action = Action::UsageError;
    line.m_usageError = error;
    return line;
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;
    // With no argument after the program, or a first argument without "--", the default
    // OpenWindows is returned and no parser is built.
    if (arguments.size() < 2 || !startsWithOption(arguments.at(1)))
        return line;

    const Options options;
    QCommandLineParser parser;
    options.describe(parser);
    // An unknown option or an option missing its value makes parse fail, and the parser's
    // errorText becomes the usage error.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    // Help is checked before version and both before the export rules, so "--help --export x" only
    // shows the help.
    if (parser.isSet(options.help)) {
        line.m_action = Action::ShowHelp;
        line.m_helpText = parser.helpText();
        return line;
    }
    if (parser.isSet(options.version)) {
        line.m_action = Action::ShowVersion;
        return line;
    }
    if (const QString problem = exportProblem(parser, options); !problem.isEmpty())
        return usageError(problem);
    line.m_action = Action::Export;
    line.m_export.outputPath = parser.value(options.exportTo);
    line.m_export.caption = parser.value(options.caption);
    line.m_export.windowId = parser.value(options.windowId);
    // value() is empty both for "--caption=" and for no --caption at all, so whether the option
    // was given is kept apart.
    line.m_export.captionGiven = parser.isSet(options.caption);
    line.m_export.windowIdGiven = parser.isSet(options.windowId);
    // exportProblem has already refused more than one FILE. With none, file stays empty, which the
    // export reads as the empty design.
    if (const QStringList files = parser.positionalArguments(); !files.isEmpty())
        line.m_export.file = files.first();
    return line;
}

} // namespace vantrel
