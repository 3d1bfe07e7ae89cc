#include "export/ExportStepWindow.h"

#include "core/ProgramInfo.h"
#include "core/TwipScale.h"
#include "export/ExportBanners.h"
#include "widgets/ScreenTwips.h"
#include "widgets/WindowText.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <limits>

namespace vantrel {

namespace {

// A place in twips, as the layouts of both steps are given.
struct TwipRect {
    int left, top, width, height;
};

struct StepLayout {
    const char *objectName;
    TwipRect client; // left and top unused
    TwipRect banner;
    TwipRect label1;
    TwipRect label2;
    TwipRect text;
    TwipRect ok;
    TwipRect cancel;
    const char *label1Text;
    const char *label2Text;
};

const StepLayout captionLayout{
    "Form2",
    {0, 0, 4455, 3090},
    {120, 120, 4050, 1830},
    {120, 2040, 4095, 255},
    {120, 2400, 735, 255},
    {840, 2400, 3375, 285},
    {3000, 2760, 1215, 255},
    {1680, 2760, 1215, 255},
    "Please enter a caption for your window in the box below.",
    "Caption:",
};

const StepLayout windowIdLayout{
    "Form3",
    {0, 0, 6570, 2160},
    {120, 240, 6390, 750},
    {120, 1080, 4095, 255},
    {120, 1440, 855, 255},
    {960, 1440, 5535, 285},
    {5280, 1800, 1215, 255},
    {3960, 1800, 1215, 255},
    "Please enter an ID for your window in the box below.",
    "WindowID:",
};

// The steps' places are sized for a small dialog font. Ours may run wider, so
// the window takes the largest font size (from the usual one down) at which
// both labels fit their given widths: the layout stays exactly as given and
// no word is cut off.
QFont fittingFont(QFont font, const QList<QLabel *> &labels)
{
    for (qreal size = font.pointSizeF(); size > 6.0; size -= 0.5) {
        font.setPointSizeF(size);
        const QFontMetrics metrics(font);
        bool fits = true;
        for (const QLabel *label : labels)
            fits = fits && metrics.horizontalAdvance(label->text()) <= label->width() &&
                   metrics.height() <= label->height();
        if (fits)
            return font;
    }
    return font;
}

QRect toPixels(const TwipScale &scale, const TwipRect &r)
{
    return QRect(scale.twipsToPixelsX(r.left), scale.twipsToPixelsY(r.top), scale.twipsToPixelsX(r.width),
                 scale.twipsToPixelsY(r.height));
}

} // namespace

ExportStepWindow::ExportStepWindow(Step step, QWidget *palette)
    : QWidget(palette, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_step(step)
{
    const StepLayout &layout = step == Step::Caption ? captionLayout : windowIdLayout;
    setObjectName(QLatin1StringView(layout.objectName));

    QScreen *screen = screenOf(palette);
    const TwipScale scale = twipScaleOf(palette);
    setFixedSize(scale.twipsToPixelsX(layout.client.width), scale.twipsToPixelsY(layout.client.height));

    if (palette) {
        setWindowTitle(shownInWindow(ProgramInfo::titleWith(QStringLiteral(" - Create XML"))));
        setWindowIcon(palette->windowIcon());
    }

    m_banner = new QLabel(this);
    m_banner->setObjectName(QStringLiteral("Image1"));
    m_banner->setPixmap(step == Step::Caption ? captionBanner() : windowIdBanner());
    m_banner->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_banner->setScaledContents(false);
    m_banner->setGeometry(toPixels(scale, layout.banner));

    auto *label1 = new QLabel(QString::fromLatin1(layout.label1Text), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(toPixels(scale, layout.label1));

    auto *label2 = new QLabel(QString::fromLatin1(layout.label2Text), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(toPixels(scale, layout.label2));

    setFont(fittingFont(font(), {label1, label2}));

    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setMaxLength(std::numeric_limits<int>::max()); // no length limit
    m_text->setGeometry(toPixels(scale, layout.text));
    // A screen reader names the box by its label and reads the line above
    // it as what to type.
    label2->setBuddy(m_text);
    m_text->setAccessibleDescription(label1->text());

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setGeometry(toPixels(scale, layout.ok));

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Command2"));
    m_cancel->setGeometry(toPixels(scale, layout.cancel));

    for (QPushButton *button : {m_ok, m_cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // The labels take no focus, so the tab cycle is made of the text input
    // and the two buttons; the focus starts on the first of them.
    if (step == Step::Caption) {
        setTabOrder(m_text, m_ok);
        setTabOrder(m_ok, m_cancel);
        m_text->setFocus(Qt::OtherFocusReason);
    } else {
        setTabOrder(m_cancel, m_ok);
        setTabOrder(m_ok, m_text);
        m_cancel->setFocus(Qt::OtherFocusReason);
    }

    connect(m_ok, &QPushButton::clicked, this, &ExportStepWindow::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &ExportStepWindow::cancelClicked);

    // Opens centred over the palette while it is on screen, else on the screen.
    QRect area = screen ? screen->availableGeometry() : QRect(0, 0, width(), height());
    if (palette && palette->isVisible())
        area = palette->frameGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

QString ExportStepWindow::text() const
{
    return m_text->text();
}

void ExportStepWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closeBoxClicked();
}

void ExportStepWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Neither confirms nor cancels a step; keep them from reaching anything else.
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace vantrel
