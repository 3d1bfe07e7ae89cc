/*
 * Loads a dialog file from disk or from bytes, choosing how to decode the text before it is
 * parsed. Bytes that decode as UTF-16 are parsed that way first; if that fails, they are parsed
 * again as 8-bit text. Only when both parses fail is the fault of the UTF-16 parse reported. Every
 * message names the file with the platform's own path separators.
 */
#include "dlgfile/DialogFileReader.h"

#include "dlgfile/DialogFaultText.h"
#include "dlgfile/DialogTextDecoding.h"
#include "dlgfile/DialogTextParser.h"
#include "core/WholeFile.h"

#include <QDir>

namespace vantrel {

namespace {

QString shownFileName(const QString &path) { return QDir::toNativeSeparators(path); }

DialogFileLoad failedFor(const QString &fileName, const QString &fault)
{
    return DialogFileLoad::failed(DialogFaultText::forFile(fileName, fault));
}

} // namespace

DialogFileLoad loadDialogFile(const QString &path, const QLocale &locale, const TwipScale &screen)
{
    const WholeFile file = readWholeFile(path);
    // A file that cannot be read fails with the same framing as one that cannot be parsed.
    if (!file.fault.isEmpty())
        return failedFor(shownFileName(path), file.fault);
    return readDialogFile(file.bytes, shownFileName(path), locale, screen);
}

DialogFileLoad readDialogFile(const QByteArray &bytes, const QString &fileName, const QLocale &locale,
                              const TwipScale &screen)
{
    if (std::optional<QString> wide = decodeUtf16DialogFileBytes(bytes)) {
        DialogTextParse parse = parseDialogText(*wide, locale, screen);
        if (parse.succeeded())
            return DialogFileLoad::loaded(std::move(parse.records));
        // An 8-bit file whose text happens to start with "ÿþ" or
        // "þÿ" was read before this program knew UTF-16 files, and
        // still is.
        DialogTextParse narrow = parseDialogText(decodeDialogFileBytes(bytes), locale, screen);
        if (narrow.succeeded())
            return DialogFileLoad::loaded(std::move(narrow.records));
        // The UTF-16 parse's fault is the one reported, not the 8-bit one, as a file that decodes
        // as UTF-16 is taken to be meant as UTF-16.
        return failedFor(fileName, parse.fault);
    }
    // Bytes that do not decode as UTF-16 are parsed only once, as 8-bit text.
    DialogTextParse parse = parseDialogText(decodeDialogFileBytes(bytes), locale, screen);
    if (!parse.succeeded())
        return failedFor(fileName, parse.fault);
    return DialogFileLoad::loaded(std::move(parse.records));
}

} // namespace vantrel
