#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace vantrel {

// The palette's picture list: 25 x 25 pictures under the keys "check",
// "button", "edit", "label", "option", "text", "create", "create2" and "lt".
// Any other key gives a null picture.
QPixmap toolbarPicture(const QString &key);
// The program icon, in the sizes of the installed hicolor theme.
QIcon programIcon();

} // namespace vantrel
