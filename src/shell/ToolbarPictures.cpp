#include "shell/ToolbarPictures.h"

#include "shell/PreparedPictures.h"

#include <QImage>
#include <QSize>

// The icon's pictures are files built into the widgets library. As that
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
    for (int i = 0; i < preparedToolbarPictureCount; ++i) {
        const PreparedPicture &p = preparedToolbarPictures[i];
        if (key != QLatin1String(p.key))
            continue;
        // The image only lends the pixels; the pixmap takes its own copy.
        const QImage image(reinterpret_cast<const uchar *>(p.pixels), p.width, p.height, qsizetype(p.width) * 4,
                           QImage::Format(p.format));
        return QPixmap::fromImage(image);
    }
    return QPixmap();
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
