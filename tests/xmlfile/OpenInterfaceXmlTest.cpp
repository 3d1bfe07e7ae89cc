// An Interface.xml opened in the windows: File > Open… and the command line
// put its design on the surface as one undo step, the wizard offers its
// caption and window ID, and Create XML then writes the same bytes again.
#include "export/ExportWizard.h"
#include "shell/DesignFiles.h"
#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "support/FakePrompts.h"
#include "support/TestFiles.h"
#include "surface/DesignSurface.h"
#include "support/TestData.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace vantrel;
using vantrel::test::FakePrompts;
using vantrel::test::readAll;

namespace {

QString golden(const QString &name) { return vantrel::test::testDataPath("/../export/golden/") + name; }

} // namespace

class OpenInterfaceXmlTest : public QObject {
    Q_OBJECT

    FakePrompts prompts;
    DesignerWindows windows;
    std::unique_ptr<QTemporaryDir> dir;

    PaletteWindow &palette() { return *windows.palette; }
    DesignSurface &surface() { return *windows.surface; }
    Design &design() { return surface().document().design(); }
    ExportWizard &wizard() { return *palette().exportWizard(); }
    QUndoStack &undo() { return *surface().document().undoStack(); }
    void trigger(const char *name) { palette().action(QString::fromLatin1(name))->trigger(); }
    QString path(const QString &name) const { return dir->filePath(name); }

    void start(const QStringList &arguments = {})
    {
        windows = {};
        prompts = FakePrompts();
        windows = DesignerWindows::start(prompts, arguments);
        wizard().setOutputFolder(path(QStringLiteral("out")));
    }

    // A golden document under the name every export has, in a folder of its own.
    QString input(const QString &name)
    {
        QDir(dir->path()).mkpath(QStringLiteral("in"));
        const QString target = path(QStringLiteral("in/Interface.xml"));
        QFile::remove(target);
        return QFile::copy(golden(name), target) ? target : QString();
    }

    void openThroughMenu(const QString &file)
    {
        prompts.fileNames = {file};
        trigger("mnuOpen");
    }

    // Create XML, taking what each step offers.
    void createXmlAsOffered()
    {
        trigger("mnuCreate");
        QVERIFY(wizard().captionStep());
        QTest::mouseClick(wizard().captionStep()->okButton(), Qt::LeftButton);
        QVERIFY(wizard().windowIdStep());
        QTest::mouseClick(wizard().windowIdStep()->okButton(), Qt::LeftButton);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("out")));
        start();
    }
    void cleanup() { windows = {}; }

    void fileOpenThenCreateXmlWritesTheSameBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("windowId");
        QTest::newRow("empty") << "empty.xml" << "." << "My Window" << "MainWindow";
        QTest::newRow("one of each") << "one_of_each.xml" << "." << "Order Form" << "OrderWnd";
        QTest::newRow("decimal comma") << "one_of_each_comma.xml" << "," << "Order Form" << "OrderWnd";
        QTest::newRow("deleted, with a gap") << "deleted.xml" << "." << "Deleted" << "Deleted";
        QTest::newRow("a smaller window") << "two_labels.xml" << "." << "Two" << "Two";
        QTest::newRow("escaping") << "escaping.xml" << "." << "Q&A <Tools> \"x\" ok" << "Main\"Wnd&<1>";
        QTest::newRow("line breaks") << "attribute_breaks.xml" << "." << "Two\r\nlines\tand a tab"
                                     << "Main\tWnd\r\nTwo\rThree\nFour";
    }
    void fileOpenThenCreateXmlWritesTheSameBytes()
    {
        QFETCH(QString, name);
        QFETCH(QString, separator);
        QFETCH(QString, caption);
        QFETCH(QString, windowId);
        // Create XML writes the separator of the user's regional settings.
        if (QLocale::system().decimalPoint() != separator)
            QSKIP("the document has the other decimal separator");
        const QString file = input(name);
        QVERIFY(!file.isEmpty());
        trigger("mnuLabel"); // something to undo back to
        prompts.answers = {Prompts::Answer::Discard};
        openThroughMenu(file);
        QVERIFY2(prompts.messages.size() == 1, "only the unsaved-changes question");

        QCOMPARE(surface().windowTitle(), caption);
        QCOMPARE(undo().count(), 2);
        QCOMPARE(undo().undoText(), QStringLiteral("Open"));
        QVERIFY(!palette().designFiles()->hasUnsavedChanges());
        // Only a design file is saved to: the first Save asks where.
        QCOMPARE(palette().designFiles()->currentPath(), QString());

        createXmlAsOffered();
        QCOMPARE(wizard().txtCaption(), caption);
        QCOMPARE(wizard().txtWindowID(), windowId);
        QCOMPARE(prompts.messages.last().title, QStringLiteral("Vantrel Window Designer - Create XML"));
        QCOMPARE(readAll(path(QStringLiteral("out/Interface.xml"))), readAll(file));
    }

    // Opening is one step: undo brings back the design, the window and the
    // texts the wizard offered before; redo the file's again.
    void undoAndRedoTheOpen()
    {
        trigger("mnuButton");
        const DesignState before = design().state();
        const QString titleBefore = surface().windowTitle();
        // A step left open with text typed in shows the file's texts instead.
        trigger("mnuCreate");
        wizard().captionStep()->textInput()->setText(QStringLiteral("typed"));
        prompts.answers = {Prompts::Answer::Discard};
        openThroughMenu(input(QStringLiteral("one_of_each.xml")));
        QCOMPARE(wizard().captionStep()->text(), QStringLiteral("Order Form"));
        QCOMPARE(wizard().offeredTexts(), (ExportTexts{QStringLiteral("Order Form"), QStringLiteral("OrderWnd")}));
        QCOMPARE(design().counter(ControlKind::TextBox), qint16(1));

        undo().undo();
        QVERIFY(design().state() == before);
        QCOMPARE(surface().windowTitle(), titleBefore);
        QCOMPARE(wizard().captionStep()->text(), QStringLiteral("typed"));
        QCOMPARE(wizard().offeredTexts(), (ExportTexts{QStringLiteral("typed"), QString()}));

        undo().redo();
        QCOMPARE(design().counter(ControlKind::TextBox), qint16(1));
        QCOMPARE(surface().windowTitle(), QStringLiteral("Order Form"));
        QCOMPARE(wizard().offeredTexts(), (ExportTexts{QStringLiteral("Order Form"), QStringLiteral("OrderWnd")}));
    }

    // The next add gets the number after the file's largest.
    void addingAfterOpeningContinuesTheNumbers()
    {
        openThroughMenu(input(QStringLiteral("deleted.xml")));
        QCOMPARE(design().counter(ControlKind::Label), qint16(3));
        QVERIFY(!design().control({ControlKind::Label, 2}).visible);
        trigger("mnuLabel");
        QCOMPARE(design().counter(ControlKind::Label), qint16(4));
        QCOMPARE(design().control({ControlKind::Label, 4}).words, QStringLiteral("Label 4"));
    }

    // Named on the command line, the file opens at start, with nothing to
    // undo and nothing unsaved, and its texts are offered.
    void commandLineOpensIt()
    {
        const QString file = input(QStringLiteral("one_of_each.xml"));
        start({file});
        QCOMPARE(prompts.messages.size(), 0);
        QCOMPARE(surface().windowTitle(), QStringLiteral("Order Form"));
        QCOMPARE(design().counter(ControlKind::Button), qint16(1));
        QCOMPARE(undo().count(), 0);
        QVERIFY(!palette().designFiles()->hasUnsavedChanges());
        QCOMPARE(wizard().offeredTexts(), (ExportTexts{QStringLiteral("Order Form"), QStringLiteral("OrderWnd")}));
        if (QLocale::system().decimalPoint() == u".") {
            createXmlAsOffered();
            QCOMPARE(readAll(path(QStringLiteral("out/Interface.xml"))), readAll(file));
        }
    }

    // A refused file names itself, its line and its fault, and leaves the
    // design, the window and the offered texts as they were.
    void aRefusedFileChangesNothing()
    {
        trigger("mnuCheckBox");
        const DesignState before = design().state();
        const QString file = path(QStringLiteral("Interface.xml"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<Interfaces>\n<Window><Position Width=\"100\" Height=\"100\"/><Controls>\n"
                "<Control xsi:type=\"StaticControl\" Id=\"Lbl1\"/></Controls></Window></Interfaces>");
        f.close();
        prompts.answers = {Prompts::Answer::Discard};
        openThroughMenu(file);
        QCOMPARE(prompts.messages.size(), 2);
        const QString message = prompts.messages.last().text;
        QVERIFY2(message.startsWith(QStringLiteral("Cannot open the window description \"%1\".\n\nLine 3: ")
                                        .arg(QDir::toNativeSeparators(file))),
                 qPrintable(message));
        QCOMPARE(prompts.messages.last().title, QStringLiteral("Vantrel Window Designer - Open"));
        QVERIFY(design().state() == before);
        QCOMPARE(surface().windowTitle(), QStringLiteral("New Dialog"));
        QCOMPARE(undo().count(), 1);
        QCOMPARE(wizard().offeredTexts(), ExportTexts{});
    }

    void theOpenDialogOffersWindowDescriptions()
    {
        openThroughMenu(QString());
        QVERIFY(prompts.fileDialogs.last().filter.contains(QStringLiteral(";;Window descriptions (*.xml);;")));
    }
};

QTEST_MAIN(OpenInterfaceXmlTest)
#include "OpenInterfaceXmlTest.moc"
