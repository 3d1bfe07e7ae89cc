/*
 * Turns a dialog file's text into records. It first finds the blocks and rejects the whole text
 * for a block that could not be read, for more than maxDialogBlocks, or for none. Otherwise it
 * reads each block in turn and stops at the first faulty one. One LineCounter numbers every
 * block's start line, which works because blocks are visited in rising position.
 */
#include "dlgfile/DialogTextParser.h"

#include "dlgfile/DialogBlockFinder.h"
#include "dlgfile/DialogBlockReader.h"
#include "dlgfile/DialogFaultText.h"
#include "dlgfile/LineCounter.h"

namespace vantrel {

namespace {

// The regular expression engine refuses text with unpaired surrogates, and
// would then find nothing. Decoded files never hold them; other callers might.
QString withValidUtf16(const QString &text)
{
    if (QStringView(text).isValidUtf16())
        return text;
    // The round trip through UTF-8 gives text without unpaired surrogates, so the engine can
    // search it.
    return QString::fromUtf8(text.toUtf8());
}

DialogTextParse failed(QString fault) { return {{}, std::move(fault)}; }

} // namespace

DialogTextParse parseDialogText(const QString &input, const QLocale &locale, const TwipScale &screen)
{
    const QString text = withValidUtf16(input);
    const DialogBlockSearch search = findDialogBlocks(text, maxDialogBlocks);
    LineCounter lines(text);
    if (search.unreadBlockStart)
        return failed(DialogFaultText::blockTooLong(lines.lineAt(*search.unreadBlockStart)));
    if (search.overLimit)
        return failed(DialogFaultText::tooManyBlocks(maxDialogBlocks));
    if (search.blocks.isEmpty())
        return failed(DialogFaultText::noBlock());

    const BlockReadSettings settings{locale.decimalPoint(), screen};
    DialogTextParse parse;
    parse.records.reserve(search.blocks.size());
    for (qsizetype i = 0; i < search.blocks.size(); ++i) {
        const DialogBlock &block = search.blocks[i];
        // Block numbers in messages count from 1, so the third block found is number 3.
        const DialogBlockReader reader(text, block, static_cast<int>(i + 1), lines.lineAt(block.start), settings);
        BlockReading reading = reader.read();
        if (!reading.fault.isEmpty())
            return failed(std::move(reading.fault));
        parse.records.append(std::move(reading.record));
    }
    return parse;
}

} // namespace vantrel
