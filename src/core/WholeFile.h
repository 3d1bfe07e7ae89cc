#pragma once

#include <QByteArray>
#include <QString>

namespace vantrel {

// The bytes of a file that is read as a whole, or the fault that stopped the
// reading: the file cannot be opened, is not a regular file, or cannot be
// read. A FIFO or a device is refused before it is opened: reading one to
// its end would wait for ever or never end.
struct WholeFile {
    QByteArray bytes;
    QString fault; // empty when the bytes are the whole file
};

WholeFile readWholeFile(const QString &path);

// The faults, in the words every reader gives them.
QString fileCannotBeOpened(const QString &reason);
QString fileCannotBeRead(const QString &reason);

} // namespace vantrel
