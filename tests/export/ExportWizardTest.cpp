/*
 * Tests for ExportWizard's two steps: a caption window, then a window ID window, opened by start()
 * or startInFolder() and ending in a written Interface.xml. init() builds a fresh fixture for each
 * test function: a palette window, a surface window it owns, an empty Document, a FakePrompts that
 * records every message box and folder dialog, and a wizard writing into a temporary folder. The
 * tests click OK and Cancel on the real step widgets and then check several outcomes. These are
 * which steps stay loaded, hidden or deleted, which texts the wizard keeps, what was asked or
 * shown, and the bytes written. Other tests check which window is raised or active afterwards;
 * cleanup() tears the fixture down so the wizard goes before what it refers to.
 */
#include "support/TestFiles.h"
#include "support/FakePrompts.h"
#include "support/ActingAs.h"

#include "core/Design.h"
#include "document/Document.h"
#include "export/ExportStepWindow.h"
#include "export/ExportWizard.h"
#include "widgets/QtPrompts.h"
#include "support/TestData.h"

#include <QFontMetrics>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;
using vantrel::test::readAll;
using Step = ExportStepWindow::Step;
using Answer = Prompts::Answer;

// These declarations let QTest::addColumn and QFETCH carry the step, the scripted answer and the
// key as typed columns in the data-driven tests below.
Q_DECLARE_METATYPE(vantrel::ExportStepWindow::Step)
Q_DECLARE_METATYPE(vantrel::Prompts::Answer)
Q_DECLARE_METATYPE(Qt::Key)

namespace {

// init() gives this title to the palette, while steps and prompts are expected to show
// createXmlTitle even after the palette's title changes (see titleIsTheProgramsOwn).
const QString programTitle = QStringLiteral("Vantrel Window Designer");
const QString createXmlTitle = QStringLiteral("Vantrel Window Designer - Create XML");

// Reads the written document back as text through the shared helper, so tests can search for
// fragments where comparing whole bytes would be too strict.
QString documentText(const QString &path) { return test::utf16DocumentText(path); }

// Counts how often a window is raised.
class ForwardWatcher : public QObject {
public:
    // Tests reset this to 0 just before the action they measure, so raises from building the
    // fixture are not counted.
    int raised = 0;
    // Installed with installEventFilter on a window; a ZOrderChange on that window counts as one
    // raise. It returns false, so the event still reaches the window.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++raised;
        return false;
    }
};

// Records the windows it watches in the order they are raised.
class RaiseOrder : public QObject {
public:
    // Keeps every raise, repeats included, so last() is the window raised most recently among
    // those watched.
    QList<QObject *> raised;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            raised << watched;
        return false;
    }
};

} // namespace

// Each private slot is a Qt Test function; init() and cleanup() run around every one of them, and
// data functions named with _data supply one row per run.
class ExportWizardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The palette is the parent of the surface, so resetting this pointer also deletes the
    // surface; cleanup() then only clears m_surface.
    std::unique_ptr<QWidget> m_palette;
    QWidget *m_surface = nullptr; // owned by the palette, as in the program
    // The wizard is built over references to the document and the prompts, so those must outlive
    // it; cleanup() resets the wizard first for that reason.
    std::unique_ptr<Document> m_document;
    std::unique_ptr<test::FakePrompts> m_prompts;
    std::unique_ptr<ExportWizard> m_wizard;
    // Watches the palette only (see init), letting Cancel tests check that the palette was brought
    // forward.
    ForwardWatcher m_forward;

    // Null while the step is not loaded; tests use that null to tell an unloaded step from a
    // hidden one.
    ExportStepWindow *captionStep() const { return m_wizard->captionStep(); }
    ExportStepWindow *idStep() const { return m_wizard->windowIdStep(); }
    // The path Create XML is expected to write to, since init() points the wizard's output folder
    // at the temporary folder.
    QString outputPath() const { return m_dir->filePath(QStringLiteral("Interface.xml")); }

    // Clicks the real button, so the step's own signal path is exercised rather than calling the
    // wizard directly.
    static void ok(ExportStepWindow *step) { QTest::mouseClick(step->okButton(), Qt::LeftButton); }
    static void cancel(ExportStepWindow *step) { QTest::mouseClick(step->cancelButton(), Qt::LeftButton); }
    static void type(ExportStepWindow *step, const QString &text)
    {
        // Steps keep their last text between exports and keyClicks only appends, so clearing first
        // makes the box hold exactly the given text.
        step->textInput()->clear();
        QTest::keyClicks(step->textInput(), text);
    }

    // Start, caption, OK, window ID, OK: one whole export.
    void exportWith(const QString &caption, const QString &windowId)
    {
        // Five actions make one complete export; with non-empty texts no question is asked, so the
        // only prompt expected is the result message.
        m_wizard->start();
        type(captionStep(), caption);
        ok(captionStep());
        type(idStep(), windowId);
        ok(idStep());
    }

    // Returns the step left open and visible. The ID step can only be reached through the caption
    // step, so it is confirmed with the non-empty text "Caption" to avoid the empty-text question.
    // closeBoxUnloads and startWhileWindowIdStepOpen rely on that text.
    ExportStepWindow *openStep(Step step)
    {
        m_wizard->start();
        if (step == Step::Caption)
            return captionStep();
        type(captionStep(), QStringLiteral("Caption"));
        ok(captionStep());
        return idStep();
    }

    // QTRY_VERIFY keeps processing events until the guarded pointer clears, allowing for a window
    // that is deleted later from the event loop rather than at once.
    static void waitDeleted(QPointer<ExportStepWindow> &window)
    {
        QTRY_VERIFY(window.isNull());
    }

private slots:
    // Builds a fresh fixture for every test function, so no state leaks from one test into the
    // next.
    void init()
    {
        // A new temporary folder per test, so a file left by one test never satisfies another's
        // existence check.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_palette = std::make_unique<QWidget>();
        m_palette->setWindowTitle(programTitle);
        // window() compares the step's icon cacheKey with this icon to show the steps reuse the
        // palette's icon.
        QPixmap icon(16, 16);
        icon.fill(Qt::darkCyan);
        m_palette->setWindowIcon(QIcon(icon));
        // A known geometry lets window() check that a step opens centred over the palette's frame.
        m_palette->setGeometry(300, 200, 600, 80);
        m_palette->show();
        m_palette->installEventFilter(&m_forward);
        // A top-level window of its own through Qt::Window, yet a child of the palette for
        // ownership.
        m_surface = new QWidget(m_palette.get(), Qt::Window);
        m_surface->setWindowTitle(QStringLiteral("New Dialog"));
        // 451 x 280 pixels are 6765 x 4200 twips at 15 twips per pixel.
        m_surface->setGeometry(50, 400, 451, 280);
        m_surface->show();
        m_document = std::make_unique<Document>();
        m_prompts = std::make_unique<test::FakePrompts>();
        m_prompts->nextAnswer = Answer::No; // a question nobody scripted is declined
        // The wizard receives the prompts, the palette as owner of its steps, the document it
        // exports and the surface whose size goes into the document.
        m_wizard = std::make_unique<ExportWizard>(*m_prompts, m_palette.get(), *m_document, m_surface);
        // Without this, the output folder would be the application's folder, as
        // defaultsToProgramFolder shows.
        m_wizard->setOutputFolder(m_dir->path());
        QVERIFY(QTest::qWaitForWindowExposed(m_palette.get()));
        // Let the windows of the fixture settle their activation first.
        QTRY_COMPARE(QApplication::activeWindow(), m_surface);
        // Cleared after the fixture has settled, so each test counts only the palette raises it
        // causes.
        m_forward.raised = 0;
    }

    // The wizard goes first because it holds references to the prompts, document and palette.
    // Resetting the palette deletes the surface, and removing the folder last deletes any
    // Interface.xml written.
    void cleanup()
    {
        m_wizard.reset();
        m_palette.reset();
        m_surface = nullptr;
        m_document.reset();
        m_prompts.reset();
        m_dir.reset();
    }

    // Uses a wizard of its own without setOutputFolder. Null steps show they are created only when
    // an export starts.
    void defaultsToProgramFolder()
    {
        ExportWizard wizard(*m_prompts, m_palette.get(), *m_document, m_surface);
        QCOMPARE(wizard.outputFolder(), QCoreApplication::applicationDirPath());
        QCOMPARE(wizard.txtCaption(), QString());
        QCOMPARE(wizard.txtWindowID(), QString());
        QVERIFY(!wizard.captionStep());
        QVERIFY(!wizard.windowIdStep());
    }

    // Positions and sizes are the twip layout at 15 twips per pixel.
    void layout_data()
    {
        // Rectangles are in pixels; for example QRect(8, 8, 270, 122) stands for 120, 120, 4050
        // and 1830 twips.
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        // Short names keep the twelve rows readable, six controls for each step.
        const Step c = Step::Caption;
        const Step w = Step::WindowId;
        QTest::newRow("caption Image1") << c << "Image1" << QRect(8, 8, 270, 122) << "";
        QTest::newRow("caption Label1") << c << "Label1" << QRect(8, 136, 273, 17)
                                        << "Please enter a caption for your window in the box below.";
        QTest::newRow("caption Label2") << c << "Label2" << QRect(8, 160, 49, 17) << "Caption:";
        QTest::newRow("caption Text1") << c << "Text1" << QRect(56, 160, 225, 19) << "";
        QTest::newRow("caption Command1") << c << "Command1" << QRect(200, 184, 81, 17) << "OK";
        QTest::newRow("caption Command2") << c << "Command2" << QRect(112, 184, 81, 17) << "Cancel";
        QTest::newRow("id Image1") << w << "Image1" << QRect(8, 16, 426, 50) << "";
        QTest::newRow("id Label1") << w << "Label1" << QRect(8, 72, 273, 17)
                                   << "Please enter an ID for your window in the box below.";
        QTest::newRow("id Label2") << w << "Label2" << QRect(8, 96, 57, 17) << "WindowID:";
        QTest::newRow("id Text1") << w << "Text1" << QRect(64, 96, 369, 19) << "";
        QTest::newRow("id Command1") << w << "Command1" << QRect(352, 120, 81, 17) << "OK";
        QTest::newRow("id Command2") << w << "Command2" << QRect(264, 120, 81, 17) << "Cancel";
    }
    void layout()
    {
        QFETCH(Step, step);
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        ExportStepWindow *window = openStep(step);
        // findChild looks up the control by object name through all descendants, so nested layouts
        // would still be found.
        QWidget *control = window->findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), rect);
        // Image1 is a QLabel holding the banner pixmap, so it skips the text checks that other
        // labels get.
        if (auto *label = qobject_cast<QLabel *>(control)) {
            if (name != u"Image1") {
                QCOMPARE(label->text(), text);
                // The whole text shows within the given place, nothing cut off.
                const QFontMetrics metrics(label->font());
                // Measured with the label's own font: a wider advance or taller line than the
                // rectangle would clip the text.
                QVERIFY(metrics.horizontalAdvance(text) <= rect.width());
                QVERIFY(metrics.height() <= rect.height());
            }
        } else if (auto *button = qobject_cast<QPushButton *>(control)) {
            QCOMPARE(button->text(), text);
        } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            QCOMPARE(edit->text(), text); // empty on load
        } else {
            // Reaching here means a control of a type the rows do not expect was found under that
            // name.
            QFAIL("unexpected control type");
        }
    }

    // A screen reader names each step's box by the label beside it, and reads
    // the line above as what to type.
    void inputNamedByItsLabel_data()
    {
        // The ID step is reached through openStep, so both rows also confirm the caption step
        // first.
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("caption") << Step::Caption << "Caption:"
                                 << "Please enter a caption for your window in the box below.";
        QTest::newRow("window ID") << Step::WindowId << "WindowID:"
                                   << "Please enter an ID for your window in the box below.";
    }
    void inputNamedByItsLabel()
    {
        QFETCH(Step, step);
        QFETCH(QString, name);
        QFETCH(QString, description);
        ExportStepWindow *window = openStep(step);
        auto *label = window->findChild<QLabel *>(QStringLiteral("Label2"));
        QVERIFY(label);
        // The buddy link is what ties the label to the box for keyboard mnemonics and
        // accessibility.
        QCOMPARE(label->buddy(), window->textInput());
        QAccessibleInterface *input = QAccessible::queryAccessibleInterface(window->textInput());
        QCOMPARE(input->text(QAccessible::Name), name);
        QCOMPARE(input->text(QAccessible::Description), description);
        // Label relations come back as pairs of the related interface and the relation kind;
        // exactly one, and it must be Label2 itself.
        const auto labelled = input->relations(QAccessible::Label);
        QCOMPARE(labelled.size(), 1);
        QCOMPARE(labelled[0].first->object(), label);
    }

    // Each row gives the step's object name, its fixed client size, its banner's pixel size and
    // the control that should hold focus when the step opens.
    void window_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("banner");
        QTest::addColumn<QString>("focus");
        QTest::newRow("caption") << Step::Caption << "Form2" << QSize(297, 206) << QSize(270, 122) << "Text1";
        QTest::newRow("window ID") << Step::WindowId << "Form3" << QSize(438, 144) << QSize(426, 50) << "Command2";
    }
    void window()
    {
        QFETCH(Step, step);
        QFETCH(QString, name);
        QFETCH(QSize, client);
        QFETCH(QSize, banner);
        QFETCH(QString, focus);
        ExportStepWindow *w = openStep(step);
        QCOMPARE(w->objectName(), name);
        QVERIFY(w->isVisible());
        QVERIFY(w->isWindow());
        QCOMPARE(w->parentWidget(), m_palette.get()); // owned: no taskbar entry, stays above
        QCOMPARE(w->size(), client);
        // Equal minimum and maximum sizes fix the window at its client size, so it cannot be
        // resized.
        QCOMPARE(w->minimumSize(), client);
        QCOMPARE(w->maximumSize(), client);
        QCOMPARE(w->windowTitle(), createXmlTitle);
        // Equal cache keys mean the step shows the same icon data the palette was given in init().
        QCOMPARE(w->windowIcon().cacheKey(), m_palette->windowIcon().cacheKey());
        const Qt::WindowFlags flags = w->windowFlags();
        // WindowType_Mask strips the hint bits, so only the window type is compared.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::MSWindowsFixedSizeDialogHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // Non-modal, so the palette stays usable while a step is open.
        QCOMPARE(w->isModal(), false);
        QCOMPARE(w->banner()->pixmap().size(), banner);
        QVERIFY(!w->banner()->hasScaledContents());
        QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), focus);
        // Opens centred over the palette.
        QVERIFY2((w->frameGeometry().center() - m_palette->frameGeometry().center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(w->x()).arg(w->y())));
    }

    // Each list ends where it starts: four names mean three Tab presses, the last wrapping around
    // to the first control.
    void tabOrder_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("caption") << Step::Caption << QStringList{"Text1", "Command1", "Command2", "Text1"};
        QTest::newRow("window ID") << Step::WindowId << QStringList{"Command2", "Command1", "Text1", "Command2"};
    }
    void tabOrder()
    {
        QFETCH(Step, step);
        QFETCH(QStringList, order);
        ExportStepWindow *w = openStep(step);
        // QApplication::focusWidget refers to the active window, so the step must be active before
        // focus is read.
        QTRY_COMPARE(QApplication::activeWindow(), w);
        // The first entry is the control that holds focus before any Tab, which window() also
        // checks.
        QStringList seen{QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
        for (int i = 1; i < order.size(); ++i) {
            // The Tab goes to whatever holds focus now, so each press moves on from the last one.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        QCOMPARE(seen, order);
    }

    // Neither step has a default or a cancel button.
    void enterAndEscapeDoNothing_data()
    {
        // Two steps times three keys times three targets give eighteen rows.
        QTest::addColumn<Step>("step");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("target");
        for (Step step : {Step::Caption, Step::WindowId}) {
            const char *s = step == Step::Caption ? "caption" : "id";
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
                const char *k = key == Qt::Key_Escape ? "Esc" : key == Qt::Key_Return ? "Return" : "Enter";
                for (const char *target : {"Text1", "Command1", "Command2"})
                    QTest::addRow("%s %s on %s", s, k, target) << step << key << QString::fromLatin1(target);
            }
        }
    }
    void enterAndEscapeDoNothing()
    {
        QFETCH(Step, step);
        QFETCH(Qt::Key, key);
        QFETCH(QString, target);
        ExportStepWindow *w = openStep(step);
        QTRY_COMPARE(QApplication::activeWindow(), w);
        // A known text makes it visible if a key ran OK or Cancel: the text would be committed,
        // cleared or its window closed.
        type(w, QStringLiteral("typed"));
        // Captured rather than fixed, because for the ID step openStep has already confirmed
        // "Caption".
        const QString captionBefore = m_wizard->txtCaption();
        QWidget *widget = w->findChild<QWidget *>(target);
        widget->setFocus();
        // The key goes to the focused control and then to the window itself, covering both a
        // default button and dialog-level Escape handling.
        QTest::keyClick(widget, key);
        QTest::keyClick(w, key);
        // Lets any queued reaction to the keys run before the checks.
        QCoreApplication::processEvents();

        QCOMPARE(m_prompts->messages.size(), 0);
        QVERIFY(w->isVisible());
        QCOMPARE(w->text(), QStringLiteral("typed"));
        QCOMPARE(m_wizard->txtCaption(), captionBefore);
        QCOMPARE(m_wizard->txtWindowID(), QString());
        // Either way no step moved on: the ID step was never loaded, or the confirmed caption step
        // stayed hidden.
        if (step == Step::Caption)
            QVERIFY(!idStep());
        else
            QVERIFY(!captionStep()->isVisible());
        QVERIFY(!QFile::exists(outputPath()));
    }

    // An empty text asks first; only Yes goes on.
    void emptyTextAsks_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("caption, No") << Step::Caption << Answer::No;
        QTest::newRow("caption, Yes") << Step::Caption << Answer::Yes;
        QTest::newRow("window ID, No") << Step::WindowId << Answer::No;
        QTest::newRow("window ID, Yes") << Step::WindowId << Answer::Yes;
    }
    void emptyTextAsks()
    {
        QFETCH(Step, step);
        QFETCH(Answer, answer);
        // A first export leaves known texts behind, so the No path can show they were kept.
        exportWith(QStringLiteral("Old caption"), QStringLiteral("OldId"));
        // The result of the first export is removed, so a file found later can only come from the
        // second.
        QVERIFY(QFile::remove(outputPath()));
        // Drops the first export's result message, leaving only what the second run shows.
        m_prompts->messages.clear();

        m_wizard->start();
        if (step == Step::WindowId)
            ok(captionStep()); // still holds "Old caption": no question
        ExportStepWindow *w = step == Step::Caption ? captionStep() : idStep();
        // Cleared directly without key events, so the step's text is empty when OK is pressed.
        w->textInput()->clear();
        // The one scripted answer is used by the empty-text question.
        m_prompts->answers = {answer};
        ok(w);

        // The question comes first; with Yes in the ID step the result message follows it.
        QVERIFY(m_prompts->messages.size() >= 1);
        const test::FakePrompts::Message &box = m_prompts->messages.first();
        QCOMPARE(box.text, step == Step::Caption
                               ? QStringLiteral("The caption for your window is empty.\r\nAre you sure?")
                               : QStringLiteral("The ID for your window is empty.\r\nAre you sure?"));
        QCOMPARE(box.title, createXmlTitle);
        QCOMPARE(box.icon, Prompts::Icon::Question);
        QCOMPARE(box.buttons, Prompts::Buttons::YesNo);
        // The question is parented to the step that asked, unlike the result message, which goes
        // to the palette.
        QCOMPARE(box.parent.data(), static_cast<QWidget *>(w));

        const bool yes = answer == Answer::Yes;
        // Yes moves on and hides the step; No leaves it open for the user to type.
        QCOMPARE(w->isVisible(), !yes);
        if (step == Step::Caption) {
            QCOMPARE(m_prompts->messages.size(), 1);
            // Only Yes commits the empty caption. With Yes the ID step opens again holding the ID
            // of the earlier export, and no file is written yet.
            QCOMPARE(m_wizard->txtCaption(), yes ? QString() : QStringLiteral("Old caption"));
            QCOMPARE(idStep()->isVisible(), yes);
            QCOMPARE(idStep()->text(), QStringLiteral("OldId"));
            QVERIFY(!QFile::exists(outputPath()));
        } else {
            QCOMPARE(m_wizard->txtWindowID(), yes ? QString() : QStringLiteral("OldId"));
            // Only Yes writes, and then a result message follows the question, giving two
            // messages.
            QCOMPARE(QFile::exists(outputPath()), yes);
            QCOMPARE(m_prompts->messages.size(), yes ? 2 : 1);
            if (yes)
                QVERIFY(documentText(outputPath()).contains(QStringLiteral("   <Window Id=\"\" Version=\"1\">\r\n")));
        }
    }

    // No question is asked: text made only of spaces counts as non-empty and is kept untrimmed.
    void onlySpacesIsNotEmpty()
    {
        exportWith(QStringLiteral("   "), QStringLiteral(" "));
        QCOMPARE(m_prompts->messages.size(), 1); // the result only
        QCOMPARE(m_wizard->txtCaption(), QStringLiteral("   "));
        QCOMPARE(m_wizard->txtWindowID(), QStringLiteral(" "));
        QVERIFY(documentText(outputPath()).contains(QStringLiteral("<Caption>   </Caption>")));
    }

    // The golden document holds numbers written with a full stop, so a locale with another
    // separator would not match it byte for byte.
    void completedExport()
    {
        if (QLocale::system().decimalPoint() != u".")
            QSKIP("the expected document has full stops");
        exportWith(QStringLiteral("My Window"), QStringLiteral("MainWindow"));

        QCOMPARE(m_prompts->messages.size(), 1);
        const test::FakePrompts::Message &box = m_prompts->messages.first();
        // The result message ends with the full path of the file written.
        QCOMPARE(box.text, QStringLiteral("XML file succesfully created!\r\nLocation: ") + outputPath());
        QCOMPARE(box.title, createXmlTitle);
        QCOMPARE(box.icon, Prompts::Icon::Information);
        QCOMPARE(box.buttons, Prompts::Buttons::Ok);
        // The result message is parented to the palette, which stays up after the step is hidden.
        QCOMPARE(box.parent.data(), m_palette.get());
        QCOMPARE(m_wizard->txtCaption(), QStringLiteral("My Window"));
        QCOMPARE(m_wizard->txtWindowID(), QStringLiteral("MainWindow"));

        // The surface's outer size went in: the same bytes as the hand-written document.
        QCOMPARE(readAll(outputPath()), readAll(vantrel::test::testDataPath("/golden/empty.xml")));

        // Both steps stay loaded, hidden, with their texts.
        QVERIFY(captionStep() && !captionStep()->isVisible());
        QVERIFY(idStep() && !idStep()->isVisible());
    }

    // A second export reuses the same hidden step objects and their texts; unchanged texts give
    // identical bytes. There are two messages, one result for each export.
    void nextExportStartsFromLastTexts()
    {
        exportWith(QStringLiteral("My Window"), QStringLiteral("MainWindow"));
        const QByteArray first = readAll(outputPath());
        ExportStepWindow *caption = captionStep();
        ExportStepWindow *id = idStep();

        m_wizard->start();
        QCOMPARE(captionStep(), caption);
        QVERIFY(caption->isVisible());
        QCOMPARE(caption->text(), QStringLiteral("My Window"));
        ok(caption);
        QCOMPARE(idStep(), id);
        QVERIFY(id->isVisible());
        QCOMPARE(id->text(), QStringLiteral("MainWindow"));
        ok(id);
        QCOMPARE(m_prompts->messages.size(), 2);
        QCOMPARE(readAll(outputPath()), first);
    }

    // Cancel in the ID step throws away its typed text and unloads it. The caption confirmed
    // before it stays committed and its step hidden, and the palette is raised and made active.
    void cancelInWindowIdStep()
    {
        m_wizard->start();
        type(captionStep(), QStringLiteral("Cap"));
        ok(captionStep());
        QPointer<ExportStepWindow> id = idStep();
        type(id, QStringLiteral("Discarded"));
        cancel(id);

        QVERIFY(!idStep());
        waitDeleted(id);
        QVERIFY(m_forward.raised > 0);
        QTRY_COMPARE(QApplication::activeWindow(), m_palette.get());
        QVERIFY(!captionStep()->isVisible());
        QCOMPARE(m_wizard->txtCaption(), QStringLiteral("Cap"));
        QCOMPARE(m_wizard->txtWindowID(), QString());

        m_wizard->start();
        QCOMPARE(captionStep()->text(), QStringLiteral("Cap"));
        ok(captionStep());
        QVERIFY(idStep()->isVisible());
        QCOMPARE(idStep()->text(), QString());
        // No messages: "Cap" is not empty, so no question, and the ID step's OK was never pressed.
        QCOMPARE(m_prompts->messages.size(), 0);
    }

    // After an export, Cancel in the caption step unloads it and keeps the earlier caption. The
    // hidden ID step stays loaded with its text, and a fresh caption step starts empty.
    void cancelInCaptionStep()
    {
        exportWith(QStringLiteral("A"), QStringLiteral("B"));
        m_wizard->start();
        QPointer<ExportStepWindow> caption = captionStep();
        type(caption, QStringLiteral("Changed"));
        cancel(caption);

        QVERIFY(!captionStep());
        waitDeleted(caption);
        QVERIFY(m_forward.raised > 0);
        QCOMPARE(m_wizard->txtCaption(), QStringLiteral("A"));
        QVERIFY(idStep() && !idStep()->isVisible());
        QCOMPARE(idStep()->text(), QStringLiteral("B"));

        m_wizard->start();
        QCOMPARE(captionStep()->text(), QString());
        type(captionStep(), QStringLiteral("C"));
        ok(captionStep());
        QCOMPARE(idStep()->text(), QStringLiteral("B"));
    }

    void closeBoxUnloads_data()
    {
        QTest::addColumn<Step>("step");
        QTest::newRow("caption") << Step::Caption;
        QTest::newRow("window ID") << Step::WindowId;
    }
    // The close box unloads the step like Cancel does, but the count reset just before it shows
    // the palette is not raised.
    void closeBoxUnloads()
    {
        QFETCH(Step, step);
        QPointer<ExportStepWindow> w = openStep(step);
        m_forward.raised = 0;
        QVERIFY(w->close());

        QVERIFY(!(step == Step::Caption ? captionStep() : idStep()));
        waitDeleted(w);
        QCOMPARE(m_forward.raised, 0);
        QCOMPARE(m_prompts->messages.size(), 0);
        if (step == Step::WindowId) {
            QVERIFY(captionStep() && !captionStep()->isVisible());
            // openStep confirmed "Caption", and closing the ID step leaves that hidden caption
            // step and its text in place.
            QCOMPARE(captionStep()->text(), QStringLiteral("Caption"));
        }
        m_wizard->start();
        QVERIFY(captionStep()->isVisible());
    }

    // A second start while the caption step is open reuses the same window and its half-typed
    // text, and loads no ID step.
    void startWhileCaptionStepOpen()
    {
        m_wizard->start();
        ExportStepWindow *caption = captionStep();
        type(caption, QStringLiteral("half typed"));
        m_wizard->start();
        QCOMPARE(captionStep(), caption);
        QVERIFY(caption->isVisible());
        QCOMPARE(caption->text(), QStringLiteral("half typed"));
        QVERIFY(!idStep());
    }

    // start() shows the hidden caption step again while the ID step stays open with its
    // unconfirmed text.
    void startWhileWindowIdStepOpen()
    {
        ExportStepWindow *id = openStep(Step::WindowId);
        ExportStepWindow *caption = captionStep();
        type(id, QStringLiteral("Pending"));
        m_wizard->start();
        QCOMPARE(captionStep(), caption);
        QVERIFY(caption->isVisible());
        QCOMPARE(caption->text(), QStringLiteral("Caption"));
        QCOMPARE(idStep(), id);
        QVERIFY(id->isVisible());
        QCOMPARE(id->text(), QStringLiteral("Pending"));
    }

    // A step that was hidden and is shown again comes to the front and is the
    // active window, whatever was raised or activated since it was last up.
    void aStepShownAgainComesToTheFront_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<Step>("front");
        QTest::newRow("OK, Cancel in the ID step, Create XML") << "cancelled id" << Step::Caption;
        QTest::newRow("an export, Create XML, Cancel, Create XML, OK") << "after export" << Step::WindowId;
        QTest::newRow("Create XML while the ID step is open") << "id open" << Step::Caption;
    }
    // Three sequences each leave one step hidden and then show it again. The first reshows the
    // caption step after Cancel in the ID step. The second goes through an export, Cancel in a new
    // caption step, and OK in a newer one, which reshows the hidden ID step. The third calls
    // start() while the ID step is open.
    void aStepShownAgainComesToTheFront()
    {
        QFETCH(QString, sequence);
        QFETCH(Step, front);
        if (sequence == "cancelled id") {
            openStep(Step::WindowId);
            cancel(idStep());
            QTRY_COMPARE(QApplication::activeWindow(), m_palette.get());
        } else if (sequence == "after export") {
            exportWith(QStringLiteral("A"), QStringLiteral("B"));
            m_wizard->start();
            cancel(captionStep());
            QTRY_COMPARE(QApplication::activeWindow(), m_palette.get());
            m_wizard->start();
            type(captionStep(), QStringLiteral("C"));
        } else {
            openStep(Step::WindowId);
            QTRY_COMPARE(QApplication::activeWindow(), idStep());
        }
        ExportStepWindow *shownAgain = front == Step::Caption ? captionStep() : idStep();
        QVERIFY(shownAgain && !shownAgain->isVisible());
        // A local watcher on the step being reshown, so only its own raises are counted.
        ForwardWatcher raised;
        shownAgain->installEventFilter(&raised);

        if (sequence == "after export")
            ok(captionStep());
        else
            m_wizard->start();

        QVERIFY(shownAgain->isVisible());
        QVERIFY(raised.raised > 0);
        QTRY_COMPARE(QApplication::activeWindow(), shownAgain);
        // focusWindow checks focus at the QWindow level, beyond Qt's own notion of the active
        // widget window.
        QCOMPARE(QGuiApplication::focusWindow(), shownAgain->windowHandle());
    }

    // Cancel brings the palette forward, but a step that stays open is owned
    // by it and stays above it.
    void cancelLeavesTheOtherOpenStepAboveThePalette()
    {
        // The ID step is open and start() reshows the caption step, so Cancel there leaves the ID
        // step open.
        ExportStepWindow *id = openStep(Step::WindowId);
        m_wizard->start();
        RaiseOrder order;
        m_palette->installEventFilter(&order);
        id->installEventFilter(&order);
        cancel(captionStep());
        QVERIFY(order.raised.contains(m_palette.get()));
        // The ID step must be raised after the palette, or the palette would cover it.
        QCOMPARE(order.raised.last(), id);
        QVERIFY(id->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), m_palette.get());
    }

    // closeSteps unloads both steps but keeps the committed texts, so the next caption step starts
    // empty while txtCaption still reads "A".
    void closeStepsUnloadsBoth()
    {
        exportWith(QStringLiteral("A"), QStringLiteral("B"));
        m_wizard->start();
        QPointer<ExportStepWindow> caption = captionStep();
        QPointer<ExportStepWindow> id = idStep();
        m_wizard->closeSteps();
        QVERIFY(!captionStep());
        QVERIFY(!idStep());
        waitDeleted(caption);
        waitDeleted(id);
        QCOMPARE(m_wizard->txtCaption(), QStringLiteral("A")); // the export texts stay
        m_wizard->start();
        QCOMPARE(captionStep()->text(), QString());
    }

    // The steps' titles are built from the program's name, not from the
    // palette's caption, which names the open file: a hidden step and a new
    // load alike keep the old text whatever the palette shows.
    void titleIsTheProgramsOwn()
    {
        // Spelled out literally, so the check does not depend on programTitle or on the palette's
        // current title.
        const QString title = QStringLiteral("Vantrel Window Designer - Create XML");
        m_palette->setWindowTitle(QStringLiteral("Designer A"));
        m_wizard->start();
        QCOMPARE(captionStep()->windowTitle(), title);
        type(captionStep(), QStringLiteral("x"));
        ok(captionStep());
        // The [*] placeholder and the modified flag make the palette show a changed title; the
        // steps must ignore it.
        m_palette->setWindowTitle(QStringLiteral("My Design.vwd[*] \u2014 Vantrel Window Designer"));
        m_palette->setWindowModified(true);
        m_wizard->start();
        QCOMPARE(captionStep()->windowTitle(), title);
        // Cancel unloads the caption step, so the next start builds a new one; the ID step is
        // hidden from the earlier OK and is checked too.
        cancel(captionStep());
        m_wizard->start();
        QCOMPARE(captionStep()->windowTitle(), title);
        QCOMPARE(idStep()->windowTitle(), title);
    }

    // The folder named "missing" is never created, so the write fails and an error message
    // replaces the result message.
    void writeFailureShowsError()
    {
        const QString folder = m_dir->filePath(QStringLiteral("missing"));
        m_wizard->setOutputFolder(folder);
        exportWith(QStringLiteral("A"), QStringLiteral("B"));
        QCOMPARE(m_prompts->messages.size(), 1);
        const test::FakePrompts::Message &box = m_prompts->messages.first();
        QCOMPARE(box.title, QStringLiteral("Vantrel Window Designer - Error"));
        QCOMPARE(box.icon, Prompts::Icon::Exclamation);
        QCOMPARE(box.buttons, Prompts::Buttons::Ok);
        // The error names the intended path, then a colon and the reason.
        QVERIFY2(box.text.startsWith(QStringLiteral("Error occurred\r\n") + folder + QStringLiteral("/Interface.xml: ")),
                 qPrintable(box.text));
        QVERIFY(!box.text.contains(QStringLiteral("succesfully")));
    }

    // The same two steps, then the folder; the file goes there and nowhere
    // else, with the bytes Create XML writes.
    void createXmlInFolderWritesThere()
    {
        // The queued path answers the one folder dialog the fake will be asked to show.
        QTemporaryDir chosen;
        QVERIFY(chosen.isValid());
        m_prompts->fileNames = {chosen.path()};
        m_wizard->startInFolder();
        type(captionStep(), QStringLiteral("My Window"));
        ok(captionStep());
        QVERIFY(m_prompts->fileDialogs.isEmpty()); // asked only after both steps
        type(idStep(), QStringLiteral("MainWindow"));
        ok(idStep());

        QCOMPARE(m_prompts->fileDialogs.size(), 1);
        const test::FakePrompts::FileDialog &dialog = m_prompts->fileDialogs.first();
        // The dialog asked for a folder rather than a file, opened first at the current directory.
        QVERIFY(dialog.folder);
        QCOMPARE(dialog.title, QStringLiteral("Create XML in Folder"));
        QCOMPARE(dialog.startAt, QDir::currentPath());
        const QString written = chosen.filePath(QStringLiteral("Interface.xml"));
        QCOMPARE(m_prompts->messages.size(), 1);
        const test::FakePrompts::Message &box = m_prompts->messages.first();
        QCOMPARE(box.text, QStringLiteral("XML file succesfully created!\r\nLocation: ") + written);
        QCOMPARE(box.title, createXmlTitle);
        QCOMPARE(box.icon, Prompts::Icon::Information);
        // Nothing was written to the output folder set in init().
        QVERIFY(!QFile::exists(outputPath()));

        // Create XML is unchanged: no folder asked, the program's folder, the same bytes.
        exportWith(QStringLiteral("My Window"), QStringLiteral("MainWindow"));
        QCOMPARE(m_prompts->fileDialogs.size(), 1);
        QCOMPARE(m_prompts->messages.last().text, QStringLiteral("XML file succesfully created!\r\nLocation: ") + outputPath());
        // Both commands write the same bytes for the same texts.
        QCOMPARE(readAll(outputPath()), readAll(written));
    }

    // The folder chosen is offered the next time, whatever ran in between.
    void theChosenFolderIsOfferedNextTime()
    {
        // Each pass runs a plain Create XML, which asks no folder, then Create XML in Folder,
        // which uses the next queued path.
        QTemporaryDir first, second;
        m_prompts->fileNames = {first.path(), second.path()};
        for (int i = 0; i < 2; ++i) {
            exportWith(QStringLiteral("C"), QStringLiteral("I"));
            m_wizard->startInFolder();
            ok(captionStep()); // the texts of the last export are still there
            ok(idStep());
        }
        QCOMPARE(m_prompts->fileDialogs.size(), 2);
        // The second dialog opens at the folder chosen the first time, despite the plain export
        // run in between.
        QCOMPARE(m_prompts->fileDialogs[1].startAt, first.path());
        QCOMPARE(m_wizard->offeredFolder(), second.path());
        QVERIFY(QFile::exists(first.filePath(QStringLiteral("Interface.xml"))));
        QVERIFY(QFile::exists(second.filePath(QStringLiteral("Interface.xml"))));
    }

    // No folder is queued, and the test expects the dialog to end as cancelled: no file and no
    // message.
    void cancellingTheFolderWritesAndShowsNothing()
    {
        m_wizard->startInFolder();
        type(captionStep(), QStringLiteral("C"));
        ok(captionStep());
        type(idStep(), QStringLiteral("I"));
        ok(idStep());
        QCOMPARE(m_prompts->fileDialogs.size(), 1);
        QCOMPARE(m_prompts->messages.size(), 0);
        QVERIFY(!QFile::exists(outputPath()));
        // A cancelled dialog leaves the offered folder at its starting point.
        QCOMPARE(m_wizard->offeredFolder(), QDir::currentPath());
        QVERIFY(!captionStep()->isVisible());
        QVERIFY(!idStep()->isVisible());
        // The ID is committed when OK is pressed, even though nothing was written.
        QCOMPARE(m_wizard->txtWindowID(), QStringLiteral("I"));
    }

    // The steps are shared: the command chosen last decides where they write.
    void theLastCommandDecides_data()
    {
        QTest::addColumn<bool>("inFolderLast");
        QTest::newRow("Create XML in Folder, then Create XML") << false;
        QTest::newRow("Create XML, then Create XML in Folder") << true;
    }
    // Whichever command is called last while the caption step is open decides whether a folder is
    // asked for and where the file goes.
    void theLastCommandDecides()
    {
        QFETCH(bool, inFolderLast);
        QTemporaryDir chosen;
        m_prompts->fileNames = {chosen.path()};
        // One command opens the caption step, the other is chosen while it is open.
        if (inFolderLast)
            m_wizard->start();
        else
            m_wizard->startInFolder();
        type(captionStep(), QStringLiteral("C"));
        if (inFolderLast)
            m_wizard->startInFolder();
        else
            m_wizard->start();
        ok(captionStep());
        type(idStep(), QStringLiteral("I"));
        ok(idStep());
        // A dialog comes up only when Create XML in Folder was last, and the file lands only in
        // the matching folder.
        QCOMPARE(m_prompts->fileDialogs.size(), inFolderLast ? 1 : 0);
        QCOMPARE(QFile::exists(chosen.filePath(QStringLiteral("Interface.xml"))), inFolderLast);
        QCOMPARE(QFile::exists(outputPath()), !inFolderLast);
    }

    // A user's writable Interface.xml in the user's read-only folder: both
    // commands name the folder and offer to write the file in place, saying
    // that it is not atomic; Yes writes it, No leaves it and says no more.
    void lockedFolderOffersInPlace_data()
    {
        QTest::addColumn<bool>("inFolder");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Create XML, Yes") << false << Answer::Yes;
        QTest::newRow("Create XML, No") << false << Answer::No;
        QTest::newRow("Create XML in Folder, Yes") << true << Answer::Yes;
        QTest::newRow("Create XML in Folder, No") << true << Answer::No;
    }
    // Needs root to hand the folder and file to the nobody account and then act as that account
    // during the export.
    void lockedFolderOffersInPlace()
    {
        QFETCH(bool, inFolder);
        QFETCH(Answer, answer);
        if (geteuid() != 0)
            QSKIP("acting as another user needs root");
        const QString folder = m_dir->filePath(QStringLiteral("locked"));
        const QString file = folder + QStringLiteral("/Interface.xml");
        QVERIFY(QDir().mkdir(folder));
        const QByteArray earlier("the earlier file");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(earlier) == earlier.size());
        }
        // Both the file and the folder belong to nobody, so the file is writable in place for that
        // account.
        for (const QString &entry : {file, folder})
            QCOMPARE(chown(QFile::encodeName(entry).constData(), test::nobody, test::nobody), 0);
        // A 0555 folder permits no new entries, so a replacement file cannot be created beside the
        // old one.
        QCOMPARE(chmod(QFile::encodeName(folder).constData(), 0555), 0);
        // Keeps the parent traversable, so the nobody account can reach the locked folder.
        QCOMPARE(chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
        if (inFolder) {
            m_prompts->fileNames = {folder};
            m_wizard->startInFolder();
        } else {
            m_wizard->setOutputFolder(folder);
            m_wizard->start();
        }
        type(captionStep(), QStringLiteral("C"));
        ok(captionStep());
        type(idStep(), QStringLiteral("I"));
        m_prompts->answers = {answer};
        {
            // Only the OK click runs as nobody; leaving the scope ends the acting.
            test::ActingAs user(test::nobody);
            QVERIFY(user.active());
            ok(idStep());
        }

        const test::FakePrompts::Message &question = m_prompts->messages.first();
        QCOMPARE(question.text,
                 file + QStringLiteral(": the folder %1 does not allow new files, so the file cannot be replaced by "
                                       "a new one.\r\nWrite over the file in place instead? Writing in place is "
                                       "not atomic: if it fails partway, the file is left incomplete and its "
                                       "earlier content is lost.")
                            .arg(folder));
        QCOMPARE(question.title, createXmlTitle);
        QCOMPARE(question.icon, Prompts::Icon::Question);
        QCOMPARE(question.buttons, Prompts::Buttons::YesNo);
        // The folder still holds only Interface.xml, so nothing was left beside it on either
        // answer.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("Interface.xml")});
        if (answer == Answer::No) {
            QCOMPARE(m_prompts->messages.size(), 1);
            QCOMPARE(readAll(file), earlier);
            // No leaves the earlier bytes untouched and shows nothing after the question.
            return;
        }
        QCOMPARE(m_prompts->messages.size(), 2);
        QCOMPARE(m_prompts->messages[1].text, QStringLiteral("XML file succesfully created!\r\nLocation: ") + file);
        // The bytes the same export writes anywhere else.
        m_wizard->setOutputFolder(m_dir->path());
        exportWith(QStringLiteral("C"), QStringLiteral("I"));
        QCOMPARE(readAll(file), readAll(outputPath()));
    }

    // When the program's folder refuses the file, a third line points to the
    // command that can write elsewhere; a folder the user chose gets none.
    void refusedFolderHint_data()
    {
        QTest::addColumn<bool>("inFolder");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("program's folder missing") << false << "missing";
        QTest::newRow("Interface.xml a folder in the program's folder") << false << "folder in the way";
        QTest::newRow("chosen folder missing") << true << "missing";
    }
    // "missing" names a folder that does not exist. "folder in the way" makes a directory called
    // Interface.xml, so a file of that name cannot be written.
    void refusedFolderHint()
    {
        QFETCH(bool, inFolder);
        QFETCH(QString, refusal);
        QString folder = m_dir->filePath(QStringLiteral("missing"));
        if (refusal == u"folder in the way") {
            folder = m_dir->path();
            QVERIFY(QDir(folder).mkdir(QStringLiteral("Interface.xml")));
        }
        if (inFolder) {
            m_prompts->fileNames = {folder};
            m_wizard->startInFolder();
        } else {
            m_wizard->setOutputFolder(folder);
            m_wizard->start();
        }
        type(captionStep(), QStringLiteral("C"));
        ok(captionStep());
        type(idStep(), QStringLiteral("I"));
        ok(idStep());

        QCOMPARE(m_prompts->messages.size(), 1);
        const test::FakePrompts::Message &box = m_prompts->messages.first();
        QCOMPARE(box.title, QStringLiteral("Vantrel Window Designer - Error"));
        QCOMPARE(box.icon, Prompts::Icon::Exclamation);
        // The message lines are split on CRLF: two for a chosen folder, three when the hint is
        // added.
        const QStringList lines = box.text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), inFolder ? 2 : 3);
        QCOMPARE(lines[0], QStringLiteral("Error occurred"));
        QVERIFY2(lines[1].startsWith(folder + QStringLiteral("/Interface.xml: ")), qPrintable(lines[1]));
        // "/Interface.xml: " is 16 characters, so the line must go on past it with a reason.
        QVERIFY(lines[1].size() > folder.size() + 16); // with a reason
        if (!inFolder)
            QCOMPARE(lines[2], QStringLiteral("Choose another folder with File > Create XML in Folder\u2026"));
    }

    // The design and the surface size are read when the window ID is confirmed.
    void exportReadsTheDesignAtConfirmation()
    {
        // The export has started before the design and surface change, so the document must
        // reflect the state when the ID is confirmed, not when start() ran.
        m_wizard->start();
        const ControlRef ref = *m_document->design().createElement(ControlKind::Button);
        m_document->design().setGeometry(ref, 360, 240, 1335, 375);
        m_document->design().setWords(ref, QStringLiteral("Go"));
        m_document->design().setVisible(ref, true);
        m_surface->resize(300, 205); // 4500 x 3075 twips
        type(captionStep(), QStringLiteral("C"));
        ok(captionStep());
        type(idStep(), QStringLiteral("I"));
        ok(idStep());
        // Fractions are written with the system decimal separator, so the expected text is built
        // with it to pass in any locale.
        const QString sep = QLocale::system().decimalPoint();
        const QString doc = documentText(outputPath());
        QVERIFY2(doc.contains(QStringLiteral("<Position Width=\"200\" Height=\"150\"/>")), qPrintable(doc));
        QVERIFY(doc.contains(QStringLiteral("<Control xsi:type=\"ButtonControl\" Id=\"Btn1\">\r\n"
                                            "                <Position Left=\"16\" Top=\"10") +
                             sep + QStringLiteral("67\" Width=\"59") + sep +
                             QStringLiteral("33\"/>\r\n                <Caption>Go</Caption>")));
    }

    // Registered a second time with LC_ALL=de_DE.UTF-8: the user's decimal
    // separator reaches the document.
    void systemDecimalSeparator()
    {
        // When registered under a German locale, the separator must be a comma; the position line
        // is then checked with it.
        const QString sep = QLocale::system().decimalPoint();
        if (qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("de_DE")))
            QCOMPARE(sep, QStringLiteral(","));
        exportWith(QStringLiteral("My Window"), QStringLiteral("MainWindow"));
        const QString position =
            QStringLiteral("<Position Width=\"300") + sep + QStringLiteral("67\" Height=\"204") + sep + QStringLiteral("88\"/>");
        QVERIFY(documentText(outputPath()).contains(position));
    }

    // The window ID step has the keyboard when its OK is pressed. Hidden, it
    // must not stay the window Qt holds as active: the message and then the
    // palette must have the keyboard, or no shortcut works until a click.
    void thePaletteHasTheKeyboardAroundTheExportMessage()
    {
        // The ID step is made active before OK, so the test starts from the case where it holds
        // the keyboard.
        ExportStepWindow *step = openStep(Step::WindowId);
        type(step, QStringLiteral("IDD_MAIN"));
        step->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), step);
        QWidget *activeWhileMessage = nullptr;
        // FakePrompts calls this while a message is up, so the test can see which window is active
        // during the message.
        m_prompts->whileOpen = [&activeWhileMessage] {
            // A real box runs the event loop while it is up.
            QCoreApplication::processEvents();
            activeWhileMessage = QApplication::activeWindow();
        };
        ok(step);
        QCOMPARE(m_prompts->messages.size(), 1);
        // The palette, not the hidden step, is active while the result message is up.
        QCOMPARE(activeWhileMessage, m_palette.get());
        QTRY_COMPARE(QApplication::activeWindow(), m_palette.get());
        QCOMPARE(QGuiApplication::focusWindow(), m_palette->windowHandle());
    }

    // The real message boxes: a timer answers each modal box once it is up.
    void realMessageBoxes()
    {
        // QtPrompts shows real QMessageBox windows, so this test covers what the fake cannot:
        // default buttons and actual modal boxes.
        QtPrompts prompts;
        ExportWizard wizard(prompts, m_palette.get(), *m_document, m_surface);
        wizard.setOutputFolder(m_dir->path());

        struct Seen {
            QString text, title;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            QMessageBox::StandardButtons buttons;
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        };
        QList<Seen> seen;
        QTimer answerer;
        // The modal box runs its own event loop, during which this 10 ms timer keeps firing and
        // finds the box.
        answerer.setInterval(10);
        connect(&answerer, &QTimer::timeout, this, [&seen] {
            // Ticks with no visible modal message box are skipped.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            Seen s;
            s.text = box->text();
            s.title = box->windowTitle();
            s.icon = box->icon();
            s.buttons = box->standardButtons();
            // Maps the default push button back to its standard button value, so Yes or Ok can be
            // compared.
            s.defaultButton = box->standardButton(box->defaultButton());
            seen << s;
            // Enter takes the default button: Yes for the question, OK for the result.
            QTest::keyClick(box, Qt::Key_Return);
        });
        answerer.start();

        wizard.start();
        QCOMPARE(wizard.captionStep()->text(), QString());
        ok(wizard.captionStep()); // empty: the question comes up
        // By the time the click returns, the modal question has been answered by the timer.
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QStringLiteral("The caption for your window is empty.\r\nAre you sure?"));
        QCOMPARE(seen[0].title, createXmlTitle);
        QCOMPARE(seen[0].icon, QMessageBox::Question);
        QCOMPARE(seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(seen[0].defaultButton, QMessageBox::Yes);
        QVERIFY(wizard.windowIdStep() && wizard.windowIdStep()->isVisible());
        // Yes was taken, so the empty caption is committed and the ID step is shown.
        QCOMPARE(wizard.txtCaption(), QString());

        type(wizard.windowIdStep(), QStringLiteral("Main"));
        ok(wizard.windowIdStep());
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[1].text, QStringLiteral("XML file succesfully created!\r\nLocation: ") + outputPath());
        QCOMPARE(seen[1].title, createXmlTitle);
        QCOMPARE(seen[1].icon, QMessageBox::Information);
        QCOMPARE(seen[1].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(QFile::exists(outputPath()));
        // Polling stops once both boxes are answered.
        answerer.stop();
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot as a test.
QTEST_MAIN(ExportWizardTest)
#include "ExportWizardTest.moc"
