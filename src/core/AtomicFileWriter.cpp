#include "core/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <vector>

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel {

namespace {

// As many links as the system itself follows in one path.
constexpr int maxLinksFollowed = 40;

constexpr QFileDevice::Permissions anyoneMayWrite =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
// Whether the current user may read, write or run the file: what it may do,
// not bits of the file's mode.
constexpr QFileDevice::Permissions currentUser =
    QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

FileWriteResult failed(const QString &reason) { return {false, reason, false}; }

QByteArray native(const QString &path) { return QFile::encodeName(path); }

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// What the link holds, as written in it.
QString rawLinkTarget(const QString &link)
{
    QByteArray raw(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(native(link).constData(), raw.data(), size_t(raw.size()));
    if (length < 0)
        return {};
    raw.truncate(length);
    return QFile::decodeName(raw);
}

QString joined(const QString &folder, const QString &name)
{
    return folder == u'/' ? u'/' + name : folder + u'/' + name;
}

QString parentOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// Linux's fs.protected_symlinks: in a sticky folder that anyone may write
// to, only a link of the follower or of the folder's owner is followed.
// The walk reads links itself, so the system's own check never runs.
bool mayFollow(const struct stat &link, const QString &folder)
{
    struct stat where {};
    if (::stat(native(folder).constData(), &where) != 0)
        return false;
    const bool shared = (where.st_mode & S_ISVTX) && (where.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == where.st_uid;
}

// The file that writing to path replaces, without a link anywhere in its
// path, or why there is none.
struct WalkEnd {
    QString file;
    QString refusal;
};

// Takes path one name at a time as the system would: each link read from the
// folder it really lies in, "..", also after a link, taken from there and not
// from the text. Only the last name may be missing: that file is then made.
WalkEnd walkToFile(const QString &path)
{
    // The names still to take, the next one last.
    std::vector<QString> names;
    auto push = [&names](const QString &text) {
        const QStringList parts = text.split(u'/');
        for (auto it = parts.rbegin(); it != parts.rend(); ++it)
            names.push_back(*it);
    };
    auto onlyDotsLeft = [&names] {
        return std::all_of(names.begin(), names.end(), [](const QString &n) { return n.isEmpty() || n == u'.'; });
    };

    push(path);
    QString folder = QDir::isAbsolutePath(path) ? QStringLiteral("/") : QDir::currentPath();
    int followed = 0;
    while (!names.empty()) {
        const QString name = names.back();
        names.pop_back();
        if (name.isEmpty() || name == u'.')
            continue;
        if (name == QLatin1String("..")) {
            folder = parentOf(folder);
            continue;
        }
        const QString entry = joined(folder, name);
        const bool last = onlyDotsLeft();
        struct stat st {};
        if (::lstat(native(entry).constData(), &st) != 0) {
            if (errno == ENOENT && last)
                return {entry, {}};
            return {{}, qt_error_string(errno)};
        }
        if (S_ISLNK(st.st_mode)) {
            if (++followed > maxLinksFollowed)
                return {{}, qt_error_string(ELOOP)};
            if (!mayFollow(st, folder)) {
                const QString where = shown(folder);
                if (followed == 1 && last)
                    return {{},
                            QStringLiteral("is a link owned by another user in %1, a folder that anyone may write "
                                           "to: such a link is not followed")
                                .arg(where)};
                return {{},
                        QStringLiteral("leads through %1, a link owned by another user in %2, a folder that "
                                       "anyone may write to: such a link is not followed")
                            .arg(shown(entry), where)};
            }
            const QString target = rawLinkTarget(entry);
            if (target.isEmpty())
                return {{}, qt_error_string(ENOENT)};
            if (QDir::isAbsolutePath(target))
                folder = QStringLiteral("/");
            push(target);
            continue;
        }
        if (last)
            return {entry, {}};
        if (!S_ISDIR(st.st_mode))
            return {{}, qt_error_string(ENOTDIR)};
        folder = entry;
    }
    // The path ends in a folder: "dir/", "dir/.", "..".
    return {folder, {}};
}

// Asked with the effective ids, as the system decides a write, where
// QFileInfo asks with the real ones; the superuser passes unless the file
// system is read-only.
bool mayAccess(const QString &path, int what)
{
    return ::faccessat(AT_FDCWD, native(path).constData(), what, AT_EACCESS) == 0;
}

// Why the file must not be replaced; empty when it may be, or when nothing
// exists there yet.
QString refusalOf(const QString &path, const QFileInfo &target)
{
    if (!target.exists())
        return {};
    if (!target.isFile()) {
        if (!QFileInfo(path).isSymLink())
            return QStringLiteral("is not a regular file");
        return QStringLiteral("links to %1, which is not a regular file").arg(target.filePath());
    }
    // The system lets the superuser write anything; a file that is read-only
    // for everyone stays so for everyone.
    if (!(target.permissions() & anyoneMayWrite) || !mayAccess(target.filePath(), W_OK))
        return qt_error_string(EACCES);
    return {};
}

// Whether a failed open of the new file was the folder's doing: a file may
// be written where its folder allows no new entries.
bool folderRefusesNewFiles(const QString &folder)
{
    if (mayAccess(folder, W_OK | X_OK))
        return false;
    return errno == EACCES || errno == EPERM;
}

void keepOwnerAndMode(QSaveFile &file, const QFileInfo &replaced)
{
    // Only the superuser may give a file away; for anyone else the new file
    // stays theirs.
    [[maybe_unused]] const int ignored = fchown(file.handle(), replaced.ownerId(), replaced.groupId());
    // Permissions hold no set-ID bits: those are dropped here.
    file.setPermissions(replaced.permissions() & ~currentUser);
}

// A write that stops short sets no error; writing on makes the system say
// why it cannot go on ("No space left on device").
bool writeAll(QSaveFile &file, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.data(), bytes.size());
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

bool writeAll(QSaveFile &file, std::initializer_list<QByteArrayView> pieces)
{
    return std::all_of(pieces.begin(), pieces.end(), [&file](QByteArrayView piece) { return writeAll(file, piece); });
}

// The system's reason, or empty when every byte was written.
QString writeAll(int fd, std::initializer_list<QByteArrayView> pieces)
{
    for (QByteArrayView bytes : pieces) {
        while (!bytes.isEmpty()) {
            const ssize_t written = ::write(fd, bytes.data(), size_t(bytes.size()));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return qt_error_string(errno);
            bytes = bytes.sliced(written);
        }
    }
    return {};
}

// The existing regular file itself, emptied and written: its inode, and so
// its owner, group, mode and links to it, stay.
FileWriteResult writeInPlace(const QString &file, std::initializer_list<QByteArrayView> pieces)
{
    // O_NOFOLLOW: the walk followed the links it may; one put in the file's
    // place since is not followed. O_NONBLOCK: nor does a FIFO put there
    // since hang the open; the check below then refuses it.
    const int fd = ::open(native(file).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failed(qt_error_string(errno == ELOOP ? EACCES : errno));
    struct stat st {};
    QString reason;
    if (::fstat(fd, &st) != 0)
        reason = qt_error_string(errno);
    else if (!S_ISREG(st.st_mode))
        reason = QStringLiteral("is not a regular file");
    else if (::fcntl(fd, F_SETFL, 0) != 0 || ::ftruncate(fd, 0) != 0)
        reason = qt_error_string(errno);
    if (reason.isEmpty()) {
        // As a replaced file loses them, and before the content is gone.
        if (st.st_mode & (S_ISUID | S_ISGID))
            [[maybe_unused]] const int ignored = ::fchmod(fd, st.st_mode & 07777 & ~(S_ISUID | S_ISGID));
        reason = writeAll(fd, pieces);
    }
    // A disk that fails to take the bytes says so at the latest here.
    if (reason.isEmpty() && ::fsync(fd) != 0)
        reason = qt_error_string(errno);
    if (::close(fd) != 0 && reason.isEmpty())
        reason = qt_error_string(errno);
    if (!reason.isEmpty())
        return failed(reason);
    return {true, {}, false};
}

} // namespace

FileWriteResult writeFileAtomically(const QString &path, QByteArrayView bytes, FileWriteMode mode)
{
    return writeFileAtomically(path, {bytes}, mode);
}

FileWriteResult writeFileAtomically(const QString &path, std::initializer_list<QByteArrayView> pieces,
                                    FileWriteMode mode)
{
    const WalkEnd walk = walkToFile(path);
    if (!walk.refusal.isEmpty())
        return failed(walk.refusal);
    const QString targetPath = walk.file;
    const QFileInfo target(targetPath);
    if (const QString refusal = refusalOf(path, target); !refusal.isEmpty())
        return failed(refusal);

    // QSaveFile writes beside the target and renames over it at commit, so a
    // full disk or a vanished folder never leaves a shortened file. Unbuffered,
    // each write reaches the system at once and its error is the system's.
    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QString folder = parentOf(targetPath);
        if (!folderRefusesNewFiles(folder))
            return failed(file.errorString());
        // The system would say "Permission denied", as if the file were.
        const bool inPlacePossible = target.exists() && mayAccess(targetPath, W_OK);
        if (inPlacePossible && mode == FileWriteMode::AtomicOrInPlace)
            return writeInPlace(targetPath, pieces);
        return {false, QStringLiteral("the folder %1 does not allow new files").arg(shown(folder)),
                inPlacePossible};
    }
    if (target.exists())
        keepOwnerAndMode(file, target);
    // flush() before commit(), though nothing should be buffered: commit()
    // does not notice when buffered bytes fail to reach the disk, and would
    // rename a shortened file over the old one.
    if (!writeAll(file, pieces) || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(reason);
    }
    if (!file.commit())
        return failed(file.errorString());
    return {true, {}, false};
}

} // namespace vantrel
