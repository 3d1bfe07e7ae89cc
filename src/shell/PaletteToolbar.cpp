#include "shell/PaletteToolbar.h"

#include "shell/ToolbarPictures.h"

#include <QToolButton>

namespace vantrel {

namespace {
constexpr int buttonWidth = 32;  // 480 twips
constexpr int buttonHeight = 31; // 465 twips
} // namespace

PaletteToolbar::PaletteToolbar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Toolbar1"));
}

QToolButton *PaletteToolbar::addKeyedButton(const QString &key, const QString &toolTip, const QString &pictureKey)
{
    auto *b = new QToolButton(this);
    b->setObjectName(key);
    b->setProperty("key", key);
    b->setToolTip(toolTip);
    b->setIcon(QIcon(toolbarPicture(pictureKey)));
    b->setIconSize(QSize(25, 25));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(isFlat());
    b->setGeometry(m_buttons.size() * buttonWidth, 0, buttonWidth, buttonHeight);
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

void PaletteToolbar::setStyle(quint32 style)
{
    m_style = style;
    for (QToolButton *b : m_buttons)
        b->setAutoRaise(isFlat());
}

} // namespace vantrel
