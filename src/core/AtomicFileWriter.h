#pragma once

#include <QByteArrayView>
#include <QString>
#include <initializer_list>

namespace vantrel {

struct FileWriteResult {
    bool ok = false;
    // Why the file was not written, without its path, for a message that
    // names the path once: "Permission denied", "is not a regular file".
    QString error;
};

// Every file the program writes goes through here. The bytes become the
// whole content of the file at path, and replace what was there only once
// they are all written: a failure leaves the earlier file as it was and no
// temporary file behind.
//
// Symbolic links are followed, also in chains, and a link stays a link: the
// file it leads to is replaced, by a new file written in that file's own
// folder. Only a regular file is replaced, or one created where nothing
// exists; a folder, device, FIFO or socket is refused and left untouched. A
// file that no one may write to is refused too, even for a user who could.
// The new file keeps the permission bits of the one it replaces, and its
// owner and group where the system allows.
FileWriteResult writeFileAtomically(const QString &path, QByteArrayView bytes);

// The same for content given in pieces, written one after the other, so
// that a large content need not be copied into one piece first.
FileWriteResult writeFileAtomically(const QString &path, std::initializer_list<QByteArrayView> pieces);

} // namespace vantrel
