#pragma once

#include "dlgfile/DialogPatterns.h"

#include <QString>
#include <QStringList>

namespace vantrel {

// How a block is named to the user: by its number (from 1), its kind word
// and the line its "begin" stands on.
struct BlockLabel {
    int number = 0;
    QString kind;
    int line = 0;

    QString toString() const;
};

// The wording of everything that keeps a dialog file from being loaded, in
// one place. Each text says what is wrong and, where it helps, how to write
// it instead.
namespace DialogFaultText {

// The whole message: which file, then what is wrong with it.
QString forFile(const QString &fileName, const QString &fault);

QString cannotOpen(const QString &reason);
QString cannotRead(const QString &reason);
QString noBlock();
QString tooManyBlocks(int limit);
QString blockTooLong(int line);
QString noKind(int blockNumber, int line);
// closingWord: the word whose letters "end" closed the block.
QString missingKeys(const BlockLabel &block, const QList<DialogKey> &keys, const QString &closingWord);
QString loneQuote(const BlockLabel &block, DialogKey key);
QString notANumber(const BlockLabel &block, DialogKey key, const QString &value, const QString &decimalPoint);
QString valueFromNextLine(const BlockLabel &block, DialogKey key, const QString &value);
QString givenMoreThanOnce(const BlockLabel &block, DialogKey key, qsizetype times);
QString numberOutOfRange(const BlockLabel &block, DialogKey key, const QString &value);
QString negativeSize(const BlockLabel &block, DialogKey key, float value);
// A form's width or height that makes no window: pixels is what it comes to on the screen.
QString windowSize(const BlockLabel &block, DialogKey key, float value, qint32 pixels);

} // namespace DialogFaultText

} // namespace vantrel
