// What a command line asks for: the old one (a file to open in the windows)
// unless the first argument starts with "--", else the options.
#include "commandline/CommandLine.h"

#include <QtTest>

using namespace vantrel;
using Action = CommandLine::Action;

// Registering Action as a metatype lets it serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(vantrel::CommandLine::Action)

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the arguments that follow the program name, the Action that parse must
    // choose, and the details that go with it.
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        // For Export: OUT, caption, window ID and FILE ("-" for none);
        // for UsageError: the message in the first column.
        QTest::addColumn<QStringList>("expected");

        const Action open = Action::OpenWindows;
        QTest::newRow("nothing") << QStringList{} << open << QStringList{};
        // Any first argument without a leading "--" keeps the old form. Later options and extra
        // words are then not read as options.
        QTest::newRow("a path in two arguments") << QStringList{"My", "Dialog.dlg"} << open << QStringList{};
        QTest::newRow("an option after the first argument")
            << QStringList{"My", "--export", "x.dlg"} << open << QStringList{};
        // A single dash, or "--" inside quotes, does not start with "--", so the line stays in the
        // old form.
        QTest::newRow("one dash") << QStringList{"-x.dlg"} << open << QStringList{};
        QTest::newRow("a quoted option") << QStringList{"\"--export\""} << open << QStringList{};

        const Action exp = Action::Export;
        // With OUT alone, the caption and window ID come back empty. FILE stays unset, which parse
        // turns into "-".
        QTest::newRow("OUT only") << QStringList{"--export", "o.xml"} << exp << QStringList{"o.xml", "", "", "-"};
        QTest::newRow("every option")
            << QStringList{"--export", "o.xml", "--caption", "Log in", "--window-id", "W", "My Dialog.dlg"} << exp
            << QStringList{"o.xml", "Log in", "W", "My Dialog.dlg"};
        // "--window-id=" takes an empty value from after the "=", so "f.vwd" stands alone and
        // becomes FILE. The quotes in the caption's value are kept as given.
        QTest::newRow("FILE first, values after =")
            << QStringList{"--window-id=", "f.vwd", "--export=o.xml", "--caption=\"x\""} << exp
            << QStringList{"o.xml", "\"x\"", "", "f.vwd"};
        // After "--", even a word with a leading "--" is taken as FILE.
        QTest::newRow("a FILE named like an option")
            << QStringList{"--export", "o.xml", "--", "--odd.dlg"} << exp << QStringList{"o.xml", "", "", "--odd.dlg"};

        QTest::newRow("help") << QStringList{"--help"} << Action::ShowHelp << QStringList{};
        // "--help" outranks "--export" and "--version" given before it.
        QTest::newRow("help wins") << QStringList{"--export", "o.xml", "--version", "--help"} << Action::ShowHelp
                                   << QStringList{};
        QTest::newRow("version") << QStringList{"--version"} << Action::ShowVersion << QStringList{};

        const Action bad = Action::UsageError;
        // The message names the unknown option without its dashes, for "-x" as well as "--exprot".
        QTest::newRow("unknown option") << QStringList{"--exprot", "o.xml"} << bad
                                        << QStringList{"Unknown option 'exprot'."};
        QTest::newRow("short option") << QStringList{"--export", "o.xml", "-x"} << bad
                                      << QStringList{"Unknown option 'x'."};
        QTest::newRow("no OUT") << QStringList{"--export"} << bad << QStringList{"Missing value after '--export'."};
        QTest::newRow("empty OUT") << QStringList{"--export", ""} << bad
                                   << QStringList{"The OUT of --export is empty."};
        // "--" puts the line in the new form, so a missing "--export" is an error and not an Open.
        QTest::newRow("no --export") << QStringList{"--", "f.dlg"} << bad
                                     << QStringList{"Nothing to do: give --export OUT."};
        QTest::newRow("caption without --export") << QStringList{"--caption", "C", "f.dlg"} << bad
                                                  << QStringList{"--caption and --window-id go only with --export."};
        QTest::newRow("OUT twice") << QStringList{"--export", "a.xml", "--export", "b.xml"} << bad
                                   << QStringList{"--export is given more than once."};
        // The message gives the count and lists every FILE, joined by ", ".
        QTest::newRow("two files") << QStringList{"--export", "o.xml", "My", "Dialog.dlg"} << bad
                                   << QStringList{"Only one FILE is read, but 2 are given: My, Dialog.dlg."};
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(QStringList, expected);
        // The program name goes first, as in a process's own argument list; the rows hold only
        // what follows it.
        const CommandLine line = CommandLine::parse(QStringList{QStringLiteral("vantrel-designer")} + arguments);
        QCOMPARE(line.action(), action);
        // Only Export rows carry four expected values, so the request is read only for them.
        if (action == Action::Export) {
            const HeadlessExportRequest &request = line.exportRequest();
            QCOMPARE(request.outputPath, expected[0]);
            QCOMPARE(request.caption, expected[1]);
            QCOMPARE(request.windowId, expected[2]);
            // An unset file is compared as "-".
            QCOMPARE(request.file.value_or(QStringLiteral("-")), expected[3]);
        }
        if (action == Action::UsageError)
            QCOMPARE(line.usageError(), expected[0]);
    }

    // The command line's user sees only the program's own messages: Qt's
    // warnings stay back, what ends the program abnormally does not.
    void qtWarningsKeptBack()
    {
        // A captureless lambda is needed to convert to QtMessageHandler, so the list it fills must
        // be static. Clearing it lets a rerun start empty.
        static QStringList reached;
        reached.clear();
        // The handler that was in place before, QTest's own, is kept here so it can be restored.
        const QtMessageHandler testHandler =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
                reached << message;
            });
        // Our handler is installed first so that keepQtWarningsBack stacks on top of it. The
        // comparison shows that only the critical message gets through to it.
        CommandLine::keepQtWarningsBack();
        qDebug("a debug message");
        qInfo("an information");
        qWarning("QFSFileEngine::open: No file name specified");
        qCritical("a critical message");
        // Restoring the handler before the check lets a failure be reported through QTest as
        // usual.
        qInstallMessageHandler(testHandler);
        QCOMPARE(reached, QStringList{QStringLiteral("a critical message")});
    }
};

// Parsing needs no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
