#include "dlgfile/DialogTextDecoding.h"

#include <QStringDecoder>
#include <QStringView>
#include <QtEndian>

namespace vantrel {

namespace {

// Stateless, so that a sequence cut off at the end of the file counts as
// invalid instead of being held back for input that never comes.
std::optional<QString> decodedAsUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

QString decodedAsWindows1252(const QByteArray &bytes)
{
    // Known to Qt through ICU only, so encodingForName() does not list it.
    QStringDecoder windows1252("windows-1252", QStringConverter::Flag::Stateless);
    if (!windows1252.isValid())
        return QString::fromLatin1(bytes); // same letters except for 0x80-0x9F
    return windows1252.decode(bytes);
}

} // namespace

std::optional<QString> decodeUtf16DialogFileBytes(const QByteArray &bytes)
{
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    if (!littleEndian && !bytes.startsWith("\xFE\xFF"))
        return std::nullopt;
    // An odd byte, or a surrogate without its partner, is no UTF-16 text.
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    const qsizetype length = (bytes.size() - 2) / 2;
    QString text(length, Qt::Uninitialized);
    char16_t *letters = reinterpret_cast<char16_t *>(text.data());
    if (littleEndian)
        qFromLittleEndian<char16_t>(bytes.constData() + 2, length, letters);
    else
        qFromBigEndian<char16_t>(bytes.constData() + 2, length, letters);
    if (!QStringView(text).isValidUtf16())
        return std::nullopt;
    return text;
}

QString decodeDialogFileBytes(const QByteArray &bytes)
{
    if (std::optional<QString> text = decodedAsUtf8(bytes)) // skips a leading byte-order mark
        return *text;
    return decodedAsWindows1252(bytes);
}

} // namespace vantrel
