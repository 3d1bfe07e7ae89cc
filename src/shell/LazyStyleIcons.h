#pragma once

#include <QIcon>
#include <QProxyStyle>

namespace vantrel {

// The application's own style in every way but one: the pictures of the
// extension button that every menu bar and tool bar makes are read from
// their files only when the button is first painted. Reading them
// (QIcon::addFile asks an image reader for each size, which loads every
// image plugin) cost more at start than building all of the palette's menus,
// for a button that shows only when the menus do not fit the menu bar.
class LazyStyleIcons : public QProxyStyle {
    Q_OBJECT

public:
    // Makes it the application's style, over the style the application has;
    // once is enough, again does nothing.
    static void install();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // Whether a standard icon is one that comes when first painted.
    static bool comesWhenPainted(StandardPixmap standardIcon);

private:
    explicit LazyStyleIcons(QStyle *base);
};

} // namespace vantrel
