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
    // Only the file's folder stopped the write: it allows no new files, so
    // no new file can be made beside the old one, but the old file itself may
    // be written. FileWriteMode::AtomicOrInPlace would write it, in place.
    bool inPlacePossible = false;
};

enum class FileWriteMode {
    // A new file beside the old one, renamed over it once it is complete.
    Atomic,
    // The same; but where the folder allows no new files, the existing file
    // is written in place. That is not atomic: a failure partway leaves the
    // file shortened. Only for a user who agreed to that.
    AtomicOrInPlace,
};

// Every file the program writes goes through here. The bytes become the
// whole content of the file at path, and replace what was there only once
// they are all written: a failure leaves the earlier file as it was and no
// temporary file behind.
//
// Symbolic links are followed, also in chains and in the folders on the way,
// and a link stays a link: the file it leads to is replaced, by a new file
// written in that file's own folder. As Linux does with protected symlinks,
// a link in a sticky folder that anyone may write to (such as /tmp) is
// followed only when it belongs to the user who writes or to the folder's
// owner; any other link there may have been planted by another user to make
// this one overwrite a file of theirs, and the write is refused.
//
// Only a regular file is replaced, or one created where nothing exists; a
// folder, device, FIFO or socket is refused and left untouched. A file that
// no one may write to is refused too, even for a user who could. The new
// file keeps the permission bits of the one it replaces, and its owner and
// group where the system allows, but not the set-user-ID and set-group-ID
// bits: the system drops those on any write too, and a designer has no
// business writing a program that runs as someone else.
FileWriteResult writeFileAtomically(const QString &path, QByteArrayView bytes,
                                    FileWriteMode mode = FileWriteMode::Atomic);

// The same for content given in pieces, written one after the other, so
// that a large content need not be copied into one piece first.
FileWriteResult writeFileAtomically(const QString &path, std::initializer_list<QByteArrayView> pieces,
                                    FileWriteMode mode = FileWriteMode::Atomic);

} // namespace vantrel
