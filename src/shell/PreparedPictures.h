#pragma once

#include <QtGlobal>

namespace vantrel {

// A picture kept as the very pixels a QPixmap holds once its file is read, so
// that showing it needs no decoding at all: decoding the toolbar's PNG files
// at every start, and loading the image plugins to find their reader, cost
// more than building all of the palette's menus. Made from the PNG files when
// the program is built (PreparePictures.cpp).
struct PreparedPicture {
    const char *key;
    int width;
    int height;
    int format; // a QImage::Format
    const quint32 *pixels; // width * height, row after row, as QImage keeps them
};

// The toolbar's picture list, from data/toolbar/<key>.png.
extern const PreparedPicture preparedToolbarPictures[];
extern const int preparedToolbarPictureCount;

} // namespace vantrel
