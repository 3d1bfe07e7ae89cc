#include "shell/ToolbarPictures.h"

#include <QSize>

// The pictures are prepared images built into the widgets library. As that
// library is static, the linker keeps their resource data only when something
// names it, which registering it here does; registering again finds it there.
// Q_INIT_RESOURCE must stand outside any namespace.
static void registerPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace vantrel {

namespace {
// The sizes the icon is prepared in, the same as the installed hicolor theme's.
constexpr int iconSides[] = {16, 22, 24, 32, 48, 64, 128, 256};
} // namespace

QPixmap toolbarPicture(const QString &key)
{
    registerPictures();
    return QPixmap(QStringLiteral(":/toolbar/%1.png").arg(key));
}

QIcon programIcon()
{
    registerPictures();
    QIcon icon;
    // With its size given, each file is read only when a window asks for it.
    for (int side : iconSides)
        icon.addFile(QStringLiteral(":/icon/%1.png").arg(side), QSize(side, side));
    return icon;
}

} // namespace vantrel
