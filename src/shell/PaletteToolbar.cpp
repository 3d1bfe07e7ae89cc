#include "shell/PaletteToolbar.h"

#include "shell/ToolbarPictures.h"
#include "widgets/PixelMapping.h"

#include <QToolButton>

namespace vantrel {

namespace {
// Twips; 32 x 31 pixels at 96 DPI.
constexpr float buttonWidth = 480;
constexpr float buttonHeight = 465;
} // namespace

PaletteToolbar::PaletteToolbar(const TwipScale &scale, QWidget *parent) : QWidget(parent), m_scale(scale)
{
    setObjectName(QStringLiteral("Toolbar1"));
}

QToolButton *PaletteToolbar::addKeyedButton(const QString &key, const QString &toolTip, const QString &pictureKey)
{
    auto *b = new QToolButton(this);
    b->setObjectName(key);
    b->setProperty("key", key);
    b->setToolTip(toolTip);
    // The button shows only a picture: a screen reader says its tooltip.
    b->setAccessibleName(toolTip);
    b->setIcon(QIcon(toolbarPicture(pictureKey)));
    b->setIconSize(QSize(25, 25));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(isFlat());
    // Both edges land on the nearest pixel, so neighbours never gap or overlap.
    b->setGeometry(pixelRectOfTwips(m_buttons.size() * double(buttonWidth), 0, buttonWidth, buttonHeight, m_scale));
    connect(b, &QToolButton::clicked, this, [this, b] { emit buttonClicked(b); });
    m_buttons.append(b);
    return b;
}

QToolButton *PaletteToolbar::button(const QString &key) const
{
    for (QToolButton *b : m_buttons)
        if (b->property("key").toString() == key)
            return b;
    return nullptr;
}

void PaletteToolbar::setStyleBits(quint32 bits)
{
    m_styleBits = bits;
    for (QToolButton *b : m_buttons)
        b->setAutoRaise(isFlat());
}

} // namespace vantrel
