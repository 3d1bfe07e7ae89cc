// Run at build time: reads the program's PNG pictures the way QPixmap reads
// them and writes their pixels as a C++ source, so that the program shows
// them without decoding anything (see PreparedPictures.h).
//   vantrel_prepare_pictures OUTPUT.cpp KEY=FILE.png...
#include "core/AtomicFileWriter.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdio>

namespace {

// The form QPixmap gives a picture read from its file on a 32-bit screen:
// with alpha premultiplied, or without alpha.
QImage asPixmapKeepsIt(const QImage &read)
{
    return read.convertToFormat(read.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                       : QImage::Format_RGB32);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp KEY=FILE.png...\n", argv[0]);
        return 2;
    }
    QByteArray pictures;
    QByteArray table;
    for (int i = 2; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        const qsizetype equals = argument.indexOf('=');
        const QByteArray key = argument.left(equals);
        const QImage read(QString::fromLocal8Bit(argument.mid(equals + 1)));
        if (equals <= 0 || read.isNull()) {
            std::fprintf(stderr, "%s: cannot read a picture from %s\n", argv[0], argv[i]);
            return 1;
        }
        const QImage image = asPixmapKeepsIt(read);
        pictures += "const quint32 pixels_" + key + "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto *row = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            pictures += "\n   ";
            for (int x = 0; x < image.width(); ++x)
                pictures += " 0x" + QByteArray::number(row[x], 16).rightJustified(8, '0') + ',';
        }
        pictures += "\n};\n";
        table += "    {\"" + key + "\", " + QByteArray::number(image.width()) + ", " +
                 QByteArray::number(image.height()) + ", " + QByteArray::number(int(image.format())) +
                 ", pixels_" + key + "},\n";
    }
    const QByteArray source = "// Made by vantrel_prepare_pictures when the program is built: do not edit.\n"
                              "#include \"shell/PreparedPictures.h\"\n\nnamespace vantrel {\n\nnamespace {\n" +
                              pictures + "} // namespace\n\nconst PreparedPicture preparedToolbarPictures[] = {\n" +
                              table + "};\nconst int preparedToolbarPictureCount = " +
                              QByteArray::number(argc - 2) + ";\n\n} // namespace vantrel\n";
    const vantrel::FileWriteResult written = vantrel::writeFileAtomically(QString::fromLocal8Bit(argv[1]), source);
    if (!written.ok) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[1], qPrintable(written.error));
        return 1;
    }
    return 0;
}
