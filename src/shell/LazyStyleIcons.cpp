#include "shell/LazyStyleIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleFactory>
#include <QWidget>
#include <functional>
#include <optional>

namespace vantrel {

namespace {

// An icon made by the base style the first time anything asks what it looks
// like; until then nothing of it has been read.
class IconMadeWhenAsked : public QIconEngine {
public:
    explicit IconMadeWhenAsked(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return made().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return made().availableSizes(mode, state);
    }
    QString iconName() override { return made().name(); }
    bool isNull() override { return made().isNull(); }
    QString key() const override { return QStringLiteral("vantrel.IconMadeWhenAsked"); }
    QIconEngine *clone() const override { return new IconMadeWhenAsked(*this); }

private:
    const QIcon &made()
    {
        if (!m_made)
            m_made = m_make();
        return *m_made;
    }

    std::function<QIcon()> m_make;
    std::optional<QIcon> m_made;
};

} // namespace

LazyStyleIcons::LazyStyleIcons(QStyle *base) : QProxyStyle(base) {}

void LazyStyleIcons::install()
{
    if (qobject_cast<LazyStyleIcons *>(QApplication::style()))
        return;
    // A fresh copy of the style the application would show (its own choice,
    // or the one the user named), which the proxy then owns.
    QStyle *base = QStyleFactory::create(QApplication::style()->name());
    if (!base)
        return;
    QApplication::setStyle(new LazyStyleIcons(base));
}

bool LazyStyleIcons::comesWhenPainted(StandardPixmap standardIcon)
{
    return standardIcon == SP_ToolBarHorizontalExtensionButton || standardIcon == SP_ToolBarVerticalExtensionButton;
}

QIcon LazyStyleIcons::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    // The option is the caller's and lives no longer than this call; the
    // extension buttons pass none.
    if (!comesWhenPainted(standardIcon) || option)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    return QIcon(new IconMadeWhenAsked(
        [base = QPointer<QStyle>(baseStyle()), standardIcon, widget = QPointer<QWidget>(const_cast<QWidget *>(widget))] {
            return base ? base->standardIcon(standardIcon, nullptr, widget) : QIcon();
        }));
}

} // namespace vantrel
