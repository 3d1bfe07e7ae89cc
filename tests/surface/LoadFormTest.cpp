/*
 * Checks start-up from a dialog file named on the command line. Each test calls start, which
 * resets the fake prompts and builds the designer windows from the given arguments, then inspects
 * the surface those windows hold. Good files must set the title, place and size and create their
 * controls. Bad files must raise exactly one exclamation prompt with an Ok button and leave a new,
 * empty dialog, as verifyEmpty checks.
 */
#include "shell/DesignerWindows.h"
#include "shell/PaletteWindow.h"
#include "support/FakePrompts.h"
#include "surface/DesignSurface.h"
#include "support/TestData.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vantrel;
using vantrel::test::FakePrompts;

// The dialog file named on the command line, loaded through start-up.
class LoadFormTest : public QObject {
    Q_OBJECT

    static QString fixture(const QString &name)
    {
        // The name is appended as given, so the row for a missing file still gets a full path to a
        // file that is not there.
        return vantrel::test::testDataPath("/../dlgfile/fixtures/") + name;
    }

    // Reset by each start, so the messages a test counts come only from its own start-up.
    FakePrompts prompts;
    // Held as a member so the surface reference that start returns stays alive until the next
    // start replaces it.
    DesignerWindows windows;

    DesignSurface &start(const QStringList &arguments)
    {
        prompts = FakePrompts();
        windows = DesignerWindows::start(prompts, arguments);
        return *windows.surface;
    }

    // These are the values of a new dialog; the example file uses the same place and size, so only
    // the title tells the two apart there.
    static void verifyEmpty(const DesignSurface &surface)
    {
        QCOMPARE(surface.windowTitle(), QStringLiteral("New Dialog"));
        QCOMPARE(surface.size(), QSize(451, 280));
        QCOMPARE(surface.pos(), QPoint(183, 209));
        // Each counter at zero means the first control of any kind added next would be number 1.
        for (ControlKind kind : allControlKinds)
            QCOMPARE(surface.design().counter(kind), qint16(0));
        QVERIFY(surface.design().stacking().empty());
    }

private slots:
    // Destroys the palette after each test; the whole windows value is replaced at the next start.
    void cleanup() { windows.palette.reset(); }

    void exampleFileSetsTheSurfaceAndCreatesControls()
    {
        DesignSurface &surface = start({fixture("example.dlg")});
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(surface.windowTitle(), QStringLiteral("Sample dialog"));
        QCOMPARE(surface.pos(), QPoint(183, 209));
        QCOMPARE(surface.size(), QSize(451, 280));
        const Design &d = surface.design();
        QCOMPARE(d.counter(ControlKind::Label), qint16(1));
        QCOMPARE(d.counter(ControlKind::CheckBox), qint16(1));
        const DesignControl &label = d.control({ControlKind::Label, 1});
        QCOMPARE(label.words, QStringLiteral("First name"));
        QCOMPARE(label.toolTip, QStringLiteral("Control Name: Label_1"));
        // In twips as the file gives them; at 15 twips to the pixel they become the pixel rect
        // checked below: 240/15=16, 360/15=24, 975/15=65, 255/15=17.
        QCOMPARE(QRectF(label.Left, label.Top, label.Width, label.Height), QRectF(240, 360, 975, 255));
        QVERIFY(label.visible);
        QCOMPARE(d.control({ControlKind::CheckBox, 1}).toolTip, QStringLiteral("Control Name: Check_1"));
        // The add commands go on numbering from the file's controls.
        windows.palette->action("mnuLabel")->trigger();
        // The file set the label counter to 1, so the menu's add command makes Label 2.
        QCOMPARE(d.control({ControlKind::Label, 2}).words, QStringLiteral("Label 2"));
        // What the file placed is what the surface shows.
        QCOMPARE(surface.pixelRectOf({ControlKind::Label, 1}), QRect(16, 24, 65, 17));
    }

    void fractionalTwipsStayExact()
    {
        DesignSurface &surface = start({fixture("fractional.dlg")});
        const DesignControl &whole = surface.design().control({ControlKind::Label, 1});
        const DesignControl &half = surface.design().control({ControlKind::Label, 2});
        QCOMPARE(whole.Left, 250.f); // not a multiple of 15 and still kept as written
        // 250.5, 0.25 and 975.75 are exact in a float, so an exact compare holds only if nothing
        // rounds them to whole pixels or twips.
        QCOMPARE(half.Left, 250.5f);
        QCOMPARE(half.Top, 0.25f);
        QCOMPARE(half.Width, 975.75f);
    }

    void pathWithBlanksAndQuotesFromTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Each %1 becomes the temporary folder's path; all three rows must resolve to the one file
        // "My Dialog.dlg", so quotes are dropped and split arguments joined with a blank.
        QTest::newRow("quoted") << QStringList{"\"%1/My Dialog.dlg\""};
        QTest::newRow("two arguments") << QStringList{"%1/My", "Dialog.dlg"};
        QTest::newRow("quote inside") << QStringList{"%1/My Dia\"log.dlg"};
    }
    void pathWithBlanksAndQuotesFromTheCommandLine()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        // The copy lives only as long as dir, which is removed at the end of the test.
        QVERIFY(QFile::copy(fixture("example.dlg"), dir.filePath("My Dialog.dlg")));
        for (QString &a : arguments)
            a = a.arg(dir.path());
        DesignSurface &surface = start(arguments);
        // On failure the first message's text is printed; value(0) gives an empty text when there
        // is none.
        QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.messages.value(0).text));
        QCOMPARE(surface.windowTitle(), QStringLiteral("Sample dialog"));
    }

    void onlyQuotesLoadTheEmptyPath()
    {
        // Two quotes alone leave an empty path: one Open prompt, then the new, empty dialog.
        DesignSurface &surface = start({"\"\""});
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QStringLiteral("Vantrel Window Designer - Open"));
        verifyEmpty(surface);
    }

    void badFileWarnsAndStartsEmpty_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("says");
        // The second column is a fragment the message text must contain, not the whole text.
        QTest::newRow("missing") << "no-such-file.dlg" << "cannot be opened";
        QTest::newRow("no block") << "bad-no-block.dlg" << "holds no block";
        QTest::newRow("missing key") << "bad-missing-top.dlg" << "has no Top key";
        QTest::newRow("end inside a value") << "bad-send-caption.dlg" << "\"end\"";
        QTest::newRow("lone quote") << "bad-lone-quote-text.dlg" << "lone double quote";
        QTest::newRow("not a number") << "bad-width-word.dlg" << "not a number";
        QTest::newRow("key twice") << "bad-left-twice.dlg" << "given 2 times";
        QTest::newRow("negative width") << "bad-negative-width.dlg" << "cannot be negative";
    }
    void badFileWarnsAndStartsEmpty()
    {
        QFETCH(QString, file);
        QFETCH(QString, says);
        DesignSurface &surface = start({fixture(file)});
        QCOMPARE(prompts.messages.size(), 1);
        const auto &m = prompts.messages[0];
        QCOMPARE(m.title, QStringLiteral("Vantrel Window Designer - Open"));
        QCOMPARE(m.icon, Prompts::Icon::Exclamation);
        QCOMPARE(m.buttons, Prompts::Buttons::Ok);
        QVERIFY2(m.text.contains(file), qPrintable(m.text));
        QVERIFY2(m.text.contains(says), qPrintable(m.text));
        verifyEmpty(surface);
        // Even after a failed load the palette is shown.
        QVERIFY(windows.palette->isVisible());
    }
};

QTEST_MAIN(LoadFormTest)
#include "LoadFormTest.moc"
