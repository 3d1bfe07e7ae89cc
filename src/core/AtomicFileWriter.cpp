#include "core/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <climits>
#include <unistd.h>
#endif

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

FileWriteResult failed(const QString &reason) { return {false, reason}; }

// path with its folder as the system reaches it: through any links on the
// way, and with ".." taken after them, not by text. A folder that does not
// exist stays as written, and the write reports it.
QString withRealFolder(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty())
        return path;
    return (real.endsWith(u'/') ? real : real + u'/') + path.mid(slash + 1);
}

// What the link holds, as written in it.
QString rawLinkTarget(const QString &link)
{
#ifdef Q_OS_UNIX
    QByteArray raw(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(QFile::encodeName(link).constData(), raw.data(), size_t(raw.size()));
    if (length < 0)
        return {};
    raw.truncate(length);
    return QFile::decodeName(raw);
#else
    return QFileInfo(link).symLinkTarget();
#endif
}

// The file that writing to path replaces: path itself, or where its chain of
// symbolic links ends, each relative link read from the folder it really lies
// in. Empty when the chain does not end.
QString linkedFile(const QString &path)
{
    QString file = withRealFolder(path);
    for (int followed = 0; followed <= maxLinksFollowed; ++followed) {
        if (!QFileInfo(file).isSymLink())
            return file;
        const QString target = rawLinkTarget(file);
        if (target.isEmpty())
            return {};
        const QString folder = file.left(file.lastIndexOf(u'/'));
        file = withRealFolder(QDir::isAbsolutePath(target) ? target : folder + u'/' + target);
    }
    return {};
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
    // isWritable() asks the system, which lets the superuser write anything;
    // a file that is read-only for everyone stays so for everyone.
    if (!(target.permissions() & anyoneMayWrite) || !target.isWritable())
        return qt_error_string(EACCES);
    return {};
}

void keepOwnerAndMode(QSaveFile &file, const QFileInfo &replaced)
{
#ifdef Q_OS_UNIX
    // Only the superuser may give a file away; for anyone else the new file
    // stays theirs.
    [[maybe_unused]] const int ignored = fchown(file.handle(), replaced.ownerId(), replaced.groupId());
#endif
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

} // namespace

FileWriteResult writeFileAtomically(const QString &path, QByteArrayView bytes)
{
    return writeFileAtomically(path, {bytes});
}

FileWriteResult writeFileAtomically(const QString &path, std::initializer_list<QByteArrayView> pieces)
{
    const QString targetPath = linkedFile(path);
    if (targetPath.isEmpty())
        return failed(qt_error_string(ELOOP));
    const QFileInfo target(targetPath);
    if (const QString refusal = refusalOf(path, target); !refusal.isEmpty())
        return failed(refusal);

    // QSaveFile writes beside the target and renames over it at commit, so a
    // full disk or a vanished folder never leaves a shortened file. Unbuffered,
    // each write reaches the system at once and its error is the system's.
    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file.errorString());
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
    return {true, {}};
}

} // namespace vantrel
