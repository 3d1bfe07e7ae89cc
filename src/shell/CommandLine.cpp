/*
 * Reads the program's arguments into one CommandLine value that says whether to show help, show
 * the version, report a usage error or export, or holds the default. Options are looked at only
 * when the first argument after the program name starts with "--"; otherwise parse returns the
 * default value. parse declares the options on a QCommandLineParser, then checks its rules in a
 * fixed order, so the first rule that fails decides the error text. The export settings are filled
 * only once every check has passed.
 */
#include "shell/CommandLine.h"

#include "core/ProgramInfo.h"

#include <QCommandLineParser>

namespace vantrel {

namespace {

// Shown by --help above the option list, which QCommandLineParser builds from the options declared
// in parse.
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
    "window's size comes from FILE's form block, or is the start-up size, in whole\n"
    "pixels at 15 twips per pixel. Numbers use the locale's decimal separator.\n"
    "Exit status: 0 written, 1 FILE refused, 2 command line not understood,\n"
    "3 OUT not written.");

} // namespace

// Only the prefix counts: "--export" and "--" qualify, "-h" and "file.dlg" do not.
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
    // arguments[0] is the program. With no further argument, or a first one that is not an option,
    // the default CommandLine goes back unchecked.
    if (arguments.size() < 2 || !startsWithOption(arguments.at(1)))
        return line;

    const QCommandLineOption exportOption(QStringLiteral("export"),
                                          QStringLiteral("Write the Interface.xml document to OUT and end, "
                                                         "without a window."),
                                          QStringLiteral("OUT"));
    const QCommandLineOption captionOption(QStringLiteral("caption"),
                                           QStringLiteral("The window's caption in the document; empty when not "
                                                          "given. Only with --export."),
                                           QStringLiteral("TEXT"));
    const QCommandLineOption windowIdOption(QStringLiteral("window-id"),
                                            QStringLiteral("The window ID in the document; empty when not given. "
                                                           "Only with --export."),
                                            QStringLiteral("TEXT"));
    const QCommandLineOption helpOption(QStringLiteral("help"), QStringLiteral("Describe every option and end."));
    const QCommandLineOption versionOption(QStringLiteral("version"),
                                           QStringLiteral("Print \"%1\" and end.").arg(versionText()));
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addOptions({exportOption, captionOption, windowIdOption, helpOption, versionOption});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A dialog description file (.dlg) or a design file (.vwd)."),
                                 QStringLiteral("[FILE]"));

    // Unknown options, and options missing their value, end here with the parser's own message.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    // Help is checked before version, so "--help --version" shows help. Both win over every later
    // rule, even a missing --export.
    if (parser.isSet(helpOption)) {
        line.m_action = Action::ShowHelp;
        line.m_helpText = parser.helpText();
        return line;
    }
    if (parser.isSet(versionOption)) {
        line.m_action = Action::ShowVersion;
        return line;
    }
    // E.g. "--caption Main a.dlg" fails here with the first message.
    if (!parser.isSet(exportOption))
        return usageError(parser.isSet(captionOption) || parser.isSet(windowIdOption)
                              ? QStringLiteral("--caption and --window-id go only with --export.")
                              : QStringLiteral("Nothing to do: give --export OUT."));
    // With "--export a.xml --export b.xml", value() would keep only the last one. names().first()
    // gives "export" for the message.
    for (const QCommandLineOption *option : {&exportOption, &captionOption, &windowIdOption}) {
        if (parser.values(*option).size() > 1)
            return usageError(QStringLiteral("--%1 is given more than once.").arg(option->names().first()));
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return usageError(QStringLiteral("Only one FILE is read, but %1 are given: %2.")
                              .arg(files.size())
                              .arg(files.join(QStringLiteral(", "))));

    line.m_export.outputPath = parser.value(exportOption);
    // "--export=" parses, but gives an empty OUT.
    if (line.m_export.outputPath.isEmpty())
        return usageError(QStringLiteral("The OUT of --export is empty."));
    line.m_export.caption = parser.value(captionOption);
    line.m_export.windowId = parser.value(windowIdOption);
    if (!files.isEmpty())
        line.m_export.file = files.first();
    line.m_action = Action::Export;
    return line;
}

} // namespace vantrel
