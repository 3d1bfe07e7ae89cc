// The program on the command line, as a build runs it: with neither DISPLAY
// nor QT_QPA_PLATFORM set, so that any window system it tried to reach would
// end it. Each run works in a folder of its own, named by relative paths.
#include "support/TestFiles.h"

#include "designfile/HeadlessExport.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;
using vantrel::test::readAll;

namespace {

// Outcome of one run of the program: its exit code and what it wrote to standard output and
// standard error, each decoded with the local 8-bit encoding.
struct Run {
    int status = -1; // -1 when the program crashed or did not end
    QString out;
    QString err;
};

// The program runs as the user with this ID when it is given, through
// setpriv, as an ordinary user would run it; else as this process's user.
// variables (NAME=VALUE) are added to its environment.
Run runProgramWith(const QString &folder, const QStringList &variables, const QStringList &arguments,
                   std::optional<uint> uid = {})
{
    // env drops the display variables from the inherited environment, sets each NAME=VALUE, then
    // runs the program, so the test process's own environment is never changed.
    QStringList command = QStringList{QStringLiteral("env"), QStringLiteral("-u"), QStringLiteral("DISPLAY"),
                                      QStringLiteral("-u"), QStringLiteral("QT_QPA_PLATFORM"),
                                      QStringLiteral("-u"), QStringLiteral("WAYLAND_DISPLAY")} +
                          variables + QStringList{QStringLiteral(VANTREL_PROGRAM)};
    // setpriv goes in front of env, so the user changes first and env and the program both run as
    // that user; the group ID is set to the same number as the user ID and supplementary groups
    // are dropped.
    if (uid)
        command = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(*uid),
                              QStringLiteral("--regid=%1").arg(*uid), QStringLiteral("--clear-groups")} +
                  command;
    QProcess process;
    // Relative paths in the arguments, such as out.xml or in/Interface.xml, resolve inside the
    // workspace because the program starts there.
    process.setWorkingDirectory(folder);
    // The first word, env or setpriv, is what QProcess starts; the rest, followed by the test's
    // own arguments, becomes its argument list.
    const QString program = command.takeFirst();
    process.start(program, command + arguments);
    Run run;
    // A run that outlasts 30 seconds or ends by a signal keeps status -1 and empty output, so a
    // comparison of its status with any exit code fails.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// runProgramWith with no added variables.
Run runProgram(const QString &folder, const QStringList &arguments, std::optional<uint> uid = {})
{
    return runProgramWith(folder, {}, arguments, uid);
}

// True only when the file opened and every byte was written; WriteOnly empties an existing file
// first, so the file ends up holding exactly these bytes.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The folder a run works in, with a dialog file, a design file, a design
// file of a newer format and a subfolder.
class Workspace {
public:
    // Copies the fixtures into a fresh temporary folder; the folder and everything in it are
    // removed when the Workspace goes.
    Workspace()
    {
        // The fixtures live in folders beside the test data folder, so the path climbs one level
        // from it.
        const QString fixtures = vantrel::test::testDataPath("/..");
        // The && chain stops at the first step that fails, so ready() is true only when the folder
        // exists and all four copies and the subfolder were made.
        m_ready = m_dir.isValid() &&
                  QFile::copy(fixtures + QStringLiteral("/dlgfile/fixtures/example.dlg"), path("example.dlg")) &&
                  QFile::copy(fixtures + QStringLiteral("/designfile/fixtures/example.vwd"), path("example.vwd")) &&
                  QFile::copy(fixtures + QStringLiteral("/export/fixtures/bad-newer-version.vwd"), path("newer.vwd")) &&
                  QFile::copy(fixtures + QStringLiteral("/dlgfile/fixtures/bad-no-block.dlg"), path("no-block.dlg")) &&
                  QDir(m_dir.path()).mkdir(QStringLiteral("folder"));
    }
    bool ready() const { return m_ready; }
    QString folder() const { return m_dir.path(); }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Hidden entries count too, so a temporary file with a leading dot left by a refused export
    // changes the list compared before and after a run.
    QStringList entries() const { return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

private:
    QTemporaryDir m_dir;
    bool m_ready = false;
};

} // namespace

// Each test starts the built program as a child process, so argument parsing, exit codes, messages
// and file handling are checked as they behave on a real command line.
class CommandLineExportTest : public QObject {
    Q_OBJECT

private slots:
    // The bytes are those of the export in this process, which the windows
    // write too (HeadlessExportTest); the options may stand in any order.
    void writesOut_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("windowId");
        // With no FILE the program exports an empty design; the empty file column leaves
        // request.file unset, so this process exports an empty design too.
        QTest::newRow("empty design") << QStringList{"--export", "out.xml"} << "" << "" << "";
        QTest::newRow("dialog file")
            << QStringList{"--export", "out.xml", "--caption", "Log in & stay", "--window-id", "Login",
                           "example.dlg"}
            << "example.dlg" << "Log in & stay" << "Login";
        // The = form of the options and a FILE placed before an option must give the same bytes as
        // the spaced form.
        QTest::newRow("design file first, = form")
            << QStringList{"--export=out.xml", "example.vwd", "--window-id=<W>"} << "example.vwd" << "" << "<W>";
    }
    void writesOut()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QString, caption);
        QFETCH(QString, windowId);
        Workspace work;
        QVERIFY(work.ready());
        // A write that did not replace the whole file would leave a tail of these bytes, and
        // out.xml would then differ from the expected export.
        QVERIFY(writeFile(work.path("out.xml"), QByteArray(100000, 'x'))); // replaced as a whole

        // A successful export writes nothing to either stream.
        const Run run = runProgram(work.folder(), arguments);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString());

        // The same export runs in this process into expected.xml; FILE is made absolute against
        // the workspace because this process does not work in that folder.
        HeadlessExportRequest request{work.path("expected.xml"), caption, windowId, {}};
        if (!file.isEmpty())
            request.file = QDir(work.folder()).filePath(file);
        QCOMPARE(exportHeadless(request, QLocale::system()).status, ExitStatus::Success);
        // Byte equality ties the command line to the in-process export for each row.
        QCOMPARE(readAll(work.path("out.xml")), readAll(request.outputPath));
    }

    // An Interface.xml as FILE, without --caption and --window-id, writes
    // itself again byte for byte: its caption and window ID are its own.
    // Given, the options stand in their place.
    void interfaceXmlWritesItselfAgain_data()
    {
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("windowId");
        for (const char *name : {"empty.xml", "one_of_each.xml", "deleted.xml", "two_labels.xml", "escaping.xml",
                                 "attribute_breaks.xml"})
            QTest::newRow(name) << name << QStringList() << "" << "";
        // Only the caption changes; the window ID column repeats the document's own, so its
        // replacement below leaves the text as it is.
        QTest::newRow("--caption given") << "one_of_each.xml" << QStringList{"--caption", "Other"} << "Other"
                                         << "OrderWnd";
        // An empty window ID given with = replaces the document's; the caption column keeps the
        // document's own.
        QTest::newRow("empty --window-id given") << "one_of_each.xml" << QStringList{"--window-id="} << "Order Form"
                                                 << "";
    }
    void interfaceXmlWritesItselfAgain()
    {
        QFETCH(QString, golden);
        QFETCH(QStringList, options);
        QFETCH(QString, caption);
        QFETCH(QString, windowId);
        if (QLocale::system().decimalPoint() != u".")
            QSKIP("the documents have full stops");
        Workspace work;
        QVERIFY(work.ready());
        QVERIFY(QDir(work.folder()).mkdir(QStringLiteral("in")));
        const QString input = work.path("in/Interface.xml");
        QVERIFY(QFile::copy(vantrel::test::testDataPath("/golden/") + golden, input));

        // The input sits in a subfolder under the name Interface.xml, and any options go between
        // OUT and FILE.
        const Run run = runProgram(work.folder(), QStringList{"--export", "out.xml"} + options +
                                                      QStringList{"in/Interface.xml"});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // Without options the output must equal the input byte for byte.
        if (options.isEmpty()) {
            QCOMPARE(readAll(work.path("out.xml")), readAll(input));
            return;
        }
        // The expected text is the input with the caption text and the Id attribute substituted;
        // for example, --caption Other turns >Order Form< into >Other< and leaves Id="OrderWnd" as
        // it was.
        QString expected = vantrel::test::utf16DocumentText(input);
        const QString oldCaption = QStringLiteral("Order Form");
        const QString oldId = QStringLiteral("OrderWnd");
        expected.replace(QStringLiteral(">%1<").arg(oldCaption), QStringLiteral(">%1<").arg(caption));
        expected.replace(QStringLiteral("Id=\"%1\"").arg(oldId), QStringLiteral("Id=\"%1\"").arg(windowId));
        QCOMPARE(vantrel::test::utf16DocumentText(work.path("out.xml")), expected);
    }

    void emptyDesignMatchesTheHandWrittenDocument()
    {
        if (QLocale::system().decimalPoint() != u".")
            QSKIP("the expected document has full stops");
        Workspace work;
        QVERIFY(work.ready());
        // Options only, no FILE: the output must match the golden empty document byte for byte.
        const Run run = runProgram(work.folder(), {"--caption", "My Window", "--export", "out.xml", "--window-id",
                                                   "MainWindow"});
        QCOMPARE(run.status, 0);
        QCOMPARE(readAll(work.path("out.xml")), readAll(vantrel::test::testDataPath("/golden/empty.xml")));
    }

    // Nothing is written: no OUT appears, an existing one keeps its bytes,
    // and no temporary file is left behind.
    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("outExists");
        QTest::addColumn<bool>("outReadOnly");

        // Only usage errors, status 2, end with this hint; FILE errors give status 1 and errors
        // writing OUT give status 3, both without it.
        const QString tryHelp = QStringLiteral("\nTry 'vantrel-designer --help' for more information.\n");
        QTest::newRow("missing FILE")
            << QStringList{"--export", "out.xml", "missing.dlg"} << 1
            << "missing.dlg: Cannot load the dialog file \"missing.dlg\".\n\nThe file cannot be opened: No such "
               "file or directory.\n"
            << false << false;
        QTest::newRow("bad dialog file, an existing OUT")
            << QStringList{"--export", "out.xml", "no-block.dlg"} << 1
            << "no-block.dlg: Cannot load the dialog file \"no-block.dlg\".\n\nThe file holds no block. Each control "
               "is described by a block that starts with \"Begin\" and its kind, such as \"Begin Label\", and ends "
               "with \"End\".\n"
            << true << false;
        // Before, Qt's own warning came first and the file was named "".
        QTest::newRow("empty FILE")
            << QStringList{"--export", "out.xml", ""} << 1
            << "The FILE argument is empty: no file name was given.\n" << false << false;
        QTest::newRow("bad design file")
            << QStringList{"--export", "out.xml", "newer.vwd"} << 1
            << "newer.vwd: Cannot load the design file \"newer.vwd\".\n\nThe file is in version 99 of the design "
               "file format, but this program reads only version 1. A newer version of the program is needed to "
               "open it.\n"
            << false << false;
        QTest::newRow("unknown option") << QStringList{"--exprot", "out.xml"} << 2
                                        << "vantrel-designer: Unknown option 'exprot'." + tryHelp << false << false;
        QTest::newRow("missing OUT") << QStringList{"--export"} << 2
                                     << "vantrel-designer: Missing value after '--export'." + tryHelp << false
                                     << false;
        QTest::newRow("two files") << QStringList{"--export", "out.xml", "example.dlg", "example.vwd"} << 2
                                   << "vantrel-designer: Only one FILE is read, but 2 are given: example.dlg, "
                                      "example.vwd." +
                                          tryHelp
                                   << false << false;
        // The folder of OUT does not exist; the message names the path as given.
        QTest::newRow("OUT in a missing folder")
            << QStringList{"--export", "missing/out.xml", "example.dlg"} << 3
            << "missing/out.xml: No such file or directory\n" << false << false;
        QTest::newRow("OUT is a folder") << QStringList{"--export", "folder", "example.dlg"} << 3
                                         << "folder: is not a regular file\n" << false << false;
        // out.xml is made readable only, so the export must fail to write it and leave its earlier
        // bytes.
        QTest::newRow("OUT read-only, left untouched")
            << QStringList{"--export", "out.xml", "example.dlg"} << 3 << "out.xml: Permission denied\n" << true
            << true;
    }
    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, outExists);
        QFETCH(bool, outReadOnly);
        Workspace work;
        QVERIFY(work.ready());
        // Written where a row has an existing OUT, so the run can be shown to leave it untouched.
        const QByteArray earlier("the earlier file");
        if (outExists) {
            QVERIFY(writeFile(work.path("out.xml"), earlier));
            if (outReadOnly)
                QVERIFY(QFile::setPermissions(work.path("out.xml"), QFile::ReadOwner | QFile::ReadGroup));
        }
        // Taken after OUT is set up, so any file the run creates, OUT or temporary, changes the
        // list.
        const QStringList before = work.entries();

        const Run run = runProgram(work.folder(), arguments);
        QCOMPARE(run.err, message);
        QCOMPARE(run.status, status);
        QCOMPARE(run.out, QString());
        QCOMPARE(work.entries(), before);
        // The row whose OUT is this folder must not put anything inside it either.
        QVERIFY(QDir(work.path("folder")).isEmpty());
        if (outExists)
            QCOMPARE(readAll(work.path("out.xml")), earlier);
    }

    // The case of a link planted in /tmp: root's export into a shared folder
    // does not follow another user's link there to a file of root's.
    void plantedLinkNotFollowed()
    {
        // Giving a link to another user needs lchown to another owner, which only root may do.
        if (geteuid() != 0)
            QSKIP("giving a link to another user needs root");
        Workspace work;
        QVERIFY(work.ready());
        const QString shared = work.path("shared");
        QVERIFY(QDir().mkdir(shared));
        // Mode 01777 lets anyone create entries, and the sticky bit keeps users from removing one
        // another's.
        QCOMPARE(chmod(QFile::encodeName(shared).constData(), 01777), 0);
        const QByteArray rootsOwn("root's own file\n");
        QVERIFY(writeFile(work.path("roots-file"), rootsOwn));
        const QByteArray link = QFile::encodeName(shared + QStringLiteral("/Interface.xml"));
        // The relative target resolves from shared back to the workspace, where root's file lies.
        QCOMPARE(symlink("../roots-file", link.constData()), 0);
        // lchown gives the link itself, not the file it points to, to user ID 65534, so the link's
        // owner is not the root that runs the export.
        QCOMPARE(lchown(link.constData(), 65534, 65534), 0);

        const Run run = runProgram(work.folder(), {"--export", "shared/Interface.xml", "example.vwd"});
        QCOMPARE(run.err, QStringLiteral("shared/Interface.xml: is a link owned by another user in %1, a folder "
                                         "that anyone may write to: such a link is not followed\n")
                              .arg(shared));
        // After the refusal the target keeps its bytes, the link still points at it, and shared
        // holds only the link, so no temporary file was left there.
        QCOMPARE(run.status, 3);
        QCOMPARE(readAll(work.path("roots-file")), rootsOwn);
        QCOMPARE(QFileInfo(QFile::decodeName(link)).symLinkTarget(), work.path("roots-file"));
        QCOMPARE(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("Interface.xml")});
    }

    // An ordinary user's writable file in the user's read-only folder: the
    // export does not write it in place unasked, and names the folder.
    void lockedFolderNamed()
    {
        // Running the export as another user through setpriv needs root.
        if (geteuid() != 0)
            QSKIP("acting as another user needs root");
        Workspace work;
        QVERIFY(work.ready());
        const QString locked = work.path("locked");
        QVERIFY(QDir().mkdir(locked));
        const QByteArray earlier("the earlier file");
        QVERIFY(writeFile(locked + QStringLiteral("/out.xml"), earlier));
        // Both the file and its folder go to the user the export will run as, so that user owns a
        // writable file in its own folder.
        for (const QString &path : {locked + QStringLiteral("/out.xml"), locked})
            QCOMPARE(chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        // 0555 lets users read and enter the folder but not create entries in it; 0755 on the
        // workspace lets the other user reach locked at all.
        QCOMPARE(chmod(QFile::encodeName(locked).constData(), 0555), 0);
        QCOMPARE(chmod(QFile::encodeName(work.folder()).constData(), 0755), 0);

        const Run run = runProgram(work.folder(), {"--export", "locked/out.xml", "example.dlg"}, 65534);
        QCOMPARE(run.err, QStringLiteral("locked/out.xml: the folder %1 does not allow new files\n").arg(locked));
        QCOMPARE(run.status, 3);
        // The file keeps its bytes and no other entry appears beside it.
        QCOMPARE(readAll(locked + QStringLiteral("/out.xml")), earlier);
        QCOMPARE(QDir(locked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("out.xml")});
    }

    void help()
    {
        Workspace work;
        const Run run = runProgram(work.folder(), {"--help"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        for (const char *option : {"--export <OUT>", "--caption <TEXT>", "--window-id <TEXT>", "--help", "--version"}) {
            // Each option must begin a line indented by two spaces and be followed by spaces and
            // the first character of its description; escape keeps the angle brackets literal.
            const QRegularExpression described(QStringLiteral("\n  %1 +\\S").arg(QRegularExpression::escape(
                                                   QString::fromLatin1(option))));
            QVERIFY2(run.out.contains(described), option);
        }
        // The FILE argument is described too.
        QVERIFY(run.out.contains(QStringLiteral("\n  FILE ")));
    }

    void version()
    {
        Workspace work;
        const Run run = runProgram(work.folder(), {"--version"});
        QCOMPARE(run.status, 0);
        // The whole of standard output must be this one line.
        QCOMPARE(run.out, QStringLiteral("Vantrel Window Designer 1.1.3\n"));
        QCOMPARE(run.err, QString());
    }

    // The command line of options starts with QtCore alone: whatever it asks
    // for or refuses, neither QtGui nor QtWidgets is loaded, as the dynamic
    // loader itself reports.
    void optionsLoadQtCoreAlone_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::newRow("export") << QStringList{"--export", "out.xml", "--caption", "C", "example.dlg"} << 0;
        QTest::newRow("export of a design file") << QStringList{"--export", "out.xml", "example.vwd"} << 0;
        QTest::newRow("file refused") << QStringList{"--export", "out.xml", "no-block.dlg"} << 1;
        // --caption without --export is a usage error, status 2.
        QTest::newRow("usage error") << QStringList{"--caption", "C"} << 2;
        QTest::newRow("help") << QStringList{"--help"} << 0;
        QTest::newRow("version") << QStringList{"--version"} << 0;
    }
    void optionsLoadQtCoreAlone()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        Workspace work;
        QVERIFY(work.ready());
        const QString log = work.path("ld-debug");
        // LD_DEBUG=files makes the dynamic loader log each shared object it opens, into files
        // named from LD_DEBUG_OUTPUT followed by a process ID, hence the ld-debug.* pattern below.
        const Run run = runProgramWith(
            work.folder(), {QStringLiteral("LD_DEBUG=files"), QStringLiteral("LD_DEBUG_OUTPUT=") + log}, arguments);
        QCOMPARE(run.status, status);
        QStringList loaded;
        for (const QString &name : QDir(work.folder()).entryList({QStringLiteral("ld-debug.*")})) {
            // Captures each Qt 6 library name as the log gives it, up to .so, so Core, Gui and
            // Widgets are told apart.
            static const QRegularExpression opened(QStringLiteral("file=(\\S*libQt6\\w+)\\.so"));
            auto match = opened.globalMatch(QString::fromLocal8Bit(readAll(QDir(work.folder()).filePath(name))));
            while (match.hasNext())
                loaded << match.next().captured(1);
        }
        // A library is named on several log lines, so duplicates are dropped and each library is
        // listed once.
        loaded.removeDuplicates();
        QCOMPARE(loaded, QStringList{QStringLiteral("libQt6Core")});
    }

    // The windows come from a library beside the program, found from the
    // program's own file. A program without it says so and ends, with no
    // display asked for; a library of that name in the current folder, or
    // one named by the loader's search path, is never loaded.
    void windowsLibraryMissing()
    {
        Workspace work;
        QVERIFY(work.ready());
        // The program copied into the subfolder has no windows library beside it.
        const QString program = work.path("folder/vantrel-designer");
        QVERIFY(QFile::copy(QStringLiteral(VANTREL_PROGRAM), program));
        const QByteArray planted = "not a library";
        // A file with the library's name lies in the working directory, which LD_LIBRARY_PATH also
        // names below; the program must not take it from either place.
        QVERIFY(writeFile(work.path("vantrel-designer-windows.so"), planted));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"), work.folder());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(work.folder());
        // A FILE with no --export asks for the windows, while no display variable is in the
        // environment.
        process.start(program, {QStringLiteral("example.dlg")});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // The program ends with code 1 and a message that names where it looked for the library,
        // beside the copied program.
        QCOMPARE(process.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(err.startsWith(program + QStringLiteral(": the windows cannot start: no vantrel-designer-windows.so at ")),
                 qPrintable(err));
        QVERIFY2(err.contains(work.path("folder/vantrel-designer-windows.so")), qPrintable(err));
        // Loader text about ELF would show the planted file was tried as a library.
        QVERIFY2(!err.contains(QStringLiteral("ELF")), qPrintable(err));
    }
};

// The test process itself runs on QCoreApplication, so it needs no display either.
QTEST_GUILESS_MAIN(CommandLineExportTest)
#include "CommandLineExportTest.moc"
