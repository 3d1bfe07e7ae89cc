#include "support/ActingAs.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"
#include "core/AtomicFileWriter.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vantrel;
using vantrel::test::ActingAs;
using vantrel::test::FileSizeLimit;
using vantrel::test::nobody;
using vantrel::test::readAll;

namespace {

// Everything that stands in a folder and below it, one line per entry: its
// type and mode, owner, device number, and the bytes of a regular file or
// the target of a link. Leftover temporary files show up as lines of their own.
QStringList folderState(const QString &folder)
{
    QStringList lines;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        if (lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        QString line = QStringLiteral("%1 %2 uid %3 gid %4 rdev %5")
                           .arg(QDir(folder).relativeFilePath(path))
                           .arg(st.st_mode, 0, 8)
                           .arg(st.st_uid)
                           .arg(st.st_gid)
                           .arg(st.st_rdev);
        if (S_ISREG(st.st_mode))
            line += QStringLiteral(" bytes %1").arg(QString::fromLatin1(readAll(path).toPercentEncoding()));
        else if (S_ISLNK(st.st_mode))
            line += QStringLiteral(" -> %1").arg(QFileInfo(path).symLinkTarget());
        lines << line;
    }
    lines.sort();
    return lines;
}

// The kinds of things a path may name, made the way a user or the system would.
void makeFile(const QString &path, const QByteArray &bytes, mode_t mode = 0644)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
    f.close();
    QCOMPARE(chmod(QFile::encodeName(path).constData(), mode), 0);
}

void makeLink(const QString &target, const QString &path)
{
    QCOMPARE(symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
}

// The device of /dev/full: writing to it always fails, so a write that reached it would show.
void makeDevice(const QString &path)
{
    QVERIFY2(mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0,
             "making a device node needs root");
}

void makeFifo(const QString &path) { QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0); }

void makeSocket(const QString &path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    QVERIFY(size_t(name.size()) < sizeof(address.sun_path));
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int bound = bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address));
    close(fd);
    QCOMPARE(bound, 0);
}

void makeFolder(const QString &path) { QVERIFY(QDir().mkpath(path)); }

// A folder like /tmp: anyone may add files, only their owners remove them.
void makeSharedFolder(const QString &path, mode_t mode = 01777)
{
    makeFolder(path);
    QCOMPARE(chmod(QFile::encodeName(path).constData(), mode), 0);
}

void setMode(const QString &path, mode_t mode) { QCOMPARE(chmod(QFile::encodeName(path).constData(), mode), 0); }

// Gives the entry itself, not what a link leads to, to another owner and
// that owner's group.
void giveTo(const QString &path, uid_t uid)
{
    QVERIFY2(lchown(QFile::encodeName(path).constData(), uid, gid_t(uid)) == 0, "giving a file away needs root");
}


// f/shared, sticky and writable for anyone, and the root's file f/victim/file
// that a planted link would lead to.
void makeSharedFolderAndVictim(const QString &f, mode_t sharedMode = 01777)
{
    makeSharedFolder(f + "/shared", sharedMode);
    makeFolder(f + "/victim");
    makeFile(f + "/victim/file", "the root's own file\n", 0644);
}

// Sets up a situation in the given folder.
using Setup = std::function<void(const QString &folder)>;

const QString xml = QStringLiteral("Interface.xml");

const QByteArray oldBytes = QByteArray("old content\n").repeated(10);
const QByteArray newBytes = QByteArray("new content\n").repeated(10000);

bool runsAsRoot() { return geteuid() == 0; }

ino_t inodeOf(const QString &path)
{
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The folder and what it holds made reachable for an ordinary user: a
// temporary folder is its maker's alone.
void openToOthers(const QString &folder) { setMode(folder, 0755); }

// An ordinary user's file in that user's folder, which the user has made
// read-only: the file may be written, but nothing may be added beside it.
void makeFileInLockedFolder(const QString &folder, const QString &name, mode_t mode = 0644)
{
    makeFolder(folder);
    if (!name.isEmpty()) {
        makeFile(folder + u'/' + name, oldBytes, mode);
        giveTo(folder + u'/' + name, nobody);
    }
    giveTo(folder, nobody);
    setMode(folder, 0555);
}

// A file system of a few kilobytes, mounted for the life of this object
// where the system allows it (root, with mounting permitted).
class SmallFileSystem {
public:
    explicit SmallFileSystem(const QString &folder) : m_folder(QFile::encodeName(folder))
    {
        m_mounted = mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            umount2(m_folder.constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

} // namespace

Q_DECLARE_METATYPE(Setup)

class AtomicFileWriterTest : public QObject {
    Q_OBJECT
private slots:
    // Each of these is refused with the reason given ("%1" stands for the
    // folder), and nothing in the folder changes: not a byte, not a mode,
    // no link turned into a file, no temporary file left behind.
    void refusals_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("name"); // what is written to, within the folder
        QTest::addColumn<QString>("reason");
        QTest::addColumn<qint64>("sizeLimit"); // bytes a file may grow to; 0 for no limit
        QTest::addColumn<bool>("needsRoot");
        QTest::addColumn<bool>("asNobody"); // written by an ordinary user
        QTest::addColumn<bool>("orInPlace"); // FileWriteMode::AtomicOrInPlace
        QTest::addColumn<bool>("inPlacePossible");
        auto row = [](const char *tag, const Setup &setup, const QString &reason, const QString &name = xml,
                      qint64 sizeLimit = 0) {
            QTest::newRow(tag) << setup << name << reason << sizeLimit << false << false << false << false;
        };
        auto rootRow = [](const char *tag, const Setup &setup, const QString &reason, const QString &name = xml) {
            QTest::newRow(tag) << setup << name << reason << qint64(0) << true << false << false << false;
        };
        auto nobodyRow = [](const char *tag, const Setup &setup, const QString &reason, bool orInPlace,
                            bool inPlacePossible, const QString &name = xml) {
            QTest::newRow(tag) << setup << name << reason << qint64(0) << true << true << orInPlace
                               << inPlacePossible;
        };
        const QString notRegular = QStringLiteral("is not a regular file");

        rootRow("device node", [](const QString &f) { makeDevice(f + "/Interface.xml"); }, notRegular);
        row("FIFO", [](const QString &f) { makeFifo(f + "/Interface.xml"); }, notRegular);
        row("socket", [](const QString &f) { makeSocket(f + "/Interface.xml"); }, notRegular);
        row("folder",
            [](const QString &f) {
                makeFolder(f + "/Interface.xml");
                makeFile(f + "/Interface.xml/inside", oldBytes);
            },
            notRegular);
        rootRow("link to a device",
                [](const QString &f) {
                    makeDevice(f + "/full");
                    makeLink(f + "/full", f + "/Interface.xml");
                },
                "links to %1/full, which is not a regular file");
        rootRow("relative links in a chain to a device",
                [](const QString &f) {
                    makeFolder(f + "/sub");
                    makeDevice(f + "/sub/full");
                    makeLink("sub/next", f + "/Interface.xml");
                    makeLink("full", f + "/sub/next");
                },
                "links to %1/sub/full, which is not a regular file");
        row("link to a folder",
            [](const QString &f) {
                makeFolder(f + "/sub");
                makeLink(f + "/sub", f + "/Interface.xml");
            },
            "links to %1/sub, which is not a regular file");
        row("links in a loop",
            [](const QString &f) {
                makeLink(f + "/loop", f + "/Interface.xml");
                makeLink(f + "/Interface.xml", f + "/loop");
            },
            qt_error_string(ELOOP));
        row("read-only for everyone, even root (0444)",
            [](const QString &f) { makeFile(f + "/Interface.xml", oldBytes, 0444); }, qt_error_string(EACCES));
        row("link to a read-only file",
            [](const QString &f) {
                makeFile(f + "/real.xml", oldBytes, 0444);
                makeLink(f + "/real.xml", f + "/Interface.xml");
            },
            qt_error_string(EACCES));
        row("missing folder", [](const QString &) {}, qt_error_string(ENOENT), "gone/Interface.xml");
        row("link into a missing folder",
            [](const QString &f) { makeLink(f + "/gone/Interface.xml", f + "/Interface.xml"); },
            qt_error_string(ENOENT));
        // A short write sets no error text of its own; the reason must still
        // be the system's, not "Unknown error".
        row("disk full while writing", [](const QString &f) { makeFile(f + "/Interface.xml", oldBytes); },
            qt_error_string(EFBIG), xml, oldBytes.size() + 100);

        // Links planted by another user in a shared folder such as /tmp, to
        // make the writer overwrite a file of the writer's own.
        const QString notFollowed = QStringLiteral(", a folder that anyone may write to: such a link is not followed");
        rootRow("another user's link in a sticky folder that anyone may write to",
                [](const QString &f) {
                    makeSharedFolderAndVictim(f);
                    makeLink("../victim/file", f + "/shared/Interface.xml");
                    giveTo(f + "/shared/Interface.xml", nobody);
                },
                "is a link owned by another user in %1/shared" + notFollowed, "shared/Interface.xml");
        rootRow("another user's link to a folder, in a sticky folder",
                [](const QString &f) {
                    makeSharedFolderAndVictim(f);
                    makeLink("../victim", f + "/shared/sub");
                    giveTo(f + "/shared/sub", nobody);
                },
                "leads through %1/shared/sub, a link owned by another user in %1/shared" + notFollowed,
                "shared/sub/file");
        rootRow("the writer's own link, on to another user's link in a sticky folder",
                [](const QString &f) {
                    makeSharedFolderAndVictim(f);
                    makeLink("next", f + "/shared/Interface.xml");
                    makeLink("../victim/file", f + "/shared/next");
                    giveTo(f + "/shared/next", nobody);
                },
                "leads through %1/shared/next, a link owned by another user in %1/shared" + notFollowed,
                "shared/Interface.xml");

        // A folder that allows no new files stops the new file, not the old
        // one: the reason names the folder, and says whether the file could
        // be written in place instead.
        const QString lockedFolder = QStringLiteral("the folder %1/locked does not allow new files");
        const QString lockedXml = QStringLiteral("locked/Interface.xml");
        nobodyRow("writable file in a locked folder",
                  [](const QString &f) { makeFileInLockedFolder(f + "/locked", xml); }, lockedFolder, false, true,
                  lockedXml);
        nobodyRow("nothing there yet in a locked folder, even in place",
                  [](const QString &f) { makeFileInLockedFolder(f + "/locked", {}); }, lockedFolder, true, false,
                  lockedXml);
        nobodyRow("link to a writable file in a locked folder: that folder is named",
                  [](const QString &f) {
                      makeFileInLockedFolder(f + "/locked", xml);
                      makeLink("locked/Interface.xml", f + "/Interface.xml");
                  },
                  lockedFolder, false, true);
        nobodyRow("read-only file in a locked folder, even in place",
                  [](const QString &f) { makeFileInLockedFolder(f + "/locked", xml, 0444); },
                  qt_error_string(EACCES), true, false, lockedXml);
        nobodyRow("another user's file in a locked folder, even in place",
                  [](const QString &f) {
                      makeFileInLockedFolder(f + "/locked", xml);
                      giveTo(f + "/locked/Interface.xml", 0);
                  },
                  qt_error_string(EACCES), true, false, lockedXml);
        nobodyRow("a folder that is not the user's, without a file",
                  [](const QString &f) { makeFolder(f + "/root"); }, "the folder %1/root does not allow new files",
                  true, false, "root/Interface.xml");
    }
    void refusals()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QFETCH(qint64, sizeLimit);
        QFETCH(bool, needsRoot);
        QFETCH(bool, asNobody);
        QFETCH(bool, orInPlace);
        QFETCH(bool, inPlacePossible);
        if (needsRoot && !runsAsRoot())
            QSKIP("needs root");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (asNobody)
            openToOthers(dir.path());
        setup(dir.path());
        if (QTest::currentTestFailed())
            return;
        const QStringList before = folderState(dir.path());

        FileWriteResult result;
        {
            std::optional<FileSizeLimit> limit;
            if (sizeLimit > 0) {
                limit.emplace(rlim_t(sizeLimit));
                QVERIFY(limit->active());
            }
            std::optional<ActingAs> user;
            if (asNobody) {
                user.emplace(nobody);
                QVERIFY(user->active());
            }
            result = writeFileAtomically(dir.filePath(name), newBytes,
                                         orInPlace ? FileWriteMode::AtomicOrInPlace : FileWriteMode::Atomic);
        }
        QVERIFY(!result.ok);
        QCOMPARE(result.error, reason.arg(dir.path()));
        QCOMPARE(result.inPlacePossible, inPlacePossible);
        QCOMPARE(folderState(dir.path()), before);
    }

    // Each of these is written: the file named by "replaced" holds the new
    // bytes and keeps its mode and owner; every other entry, links included,
    // stays exactly as it was, and nothing is left beside it.
    void replacements_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("replaced");
        QTest::addColumn<bool>("needsRoot");
        QTest::addColumn<QString>("name"); // what is written to, within the folder
        QTest::addColumn<bool>("asNobody"); // written by an ordinary user, in place where the folder needs it
        auto row = [](const char *tag, const Setup &setup, const QString &replaced = xml, bool needsRoot = false,
                      const QString &name = xml) {
            QTest::newRow(tag) << setup << replaced << needsRoot << name << false;
        };
        auto nobodyRow = [](const char *tag, const Setup &setup, const QString &replaced,
                            const QString &name = xml) {
            QTest::newRow(tag) << setup << replaced << true << name << true;
        };

        row("nothing there yet", [](const QString &) {});
        row("longer file replaced whole",
            [](const QString &f) { makeFile(f + "/Interface.xml", newBytes + newBytes); });
        row("mode 0640 kept", [](const QString &f) { makeFile(f + "/Interface.xml", oldBytes, 0640); });
        row("only others may write (0446), kept",
            [](const QString &f) { makeFile(f + "/Interface.xml", oldBytes, 0446); });
        row("link to a file: the file is replaced, the link stays",
            [](const QString &f) {
                makeFile(f + "/real.xml", oldBytes, 0640);
                makeLink(f + "/real.xml", f + "/Interface.xml");
            },
            "real.xml");
        row("relative links in a chain, into another folder",
            [](const QString &f) {
                makeFolder(f + "/sub");
                makeFile(f + "/sub/real.xml", oldBytes, 0600);
                makeLink("sub/next", f + "/Interface.xml");
                makeLink("real.xml", f + "/sub/next");
            },
            "sub/real.xml");
        // The system takes "../" after the folder link, not by text: the
        // decoy beside Interface.xml stays as it is.
        row("relative link in a folder reached through a link",
            [](const QString &f) {
                makeFolder(f + "/deep/sub");
                makeLink("deep/sub", f + "/lnk");
                makeFile(f + "/deep/t.xml", oldBytes, 0640);
                makeFile(f + "/t.xml", oldBytes, 0640);
                makeLink("lnk/next", f + "/Interface.xml");
                makeLink("../t.xml", f + "/deep/sub/next");
            },
            "deep/t.xml");
        row("link to nothing yet: the file is made where it points",
            [](const QString &f) {
                makeFolder(f + "/sub");
                makeLink("sub/new.xml", f + "/Interface.xml");
            },
            "sub/new.xml");
        row("another user's file stays theirs",
            [](const QString &f) {
                makeFile(f + "/Interface.xml", oldBytes, 0664);
                QCOMPARE(chown(QFile::encodeName(f + "/Interface.xml").constData(), 65534, 65534), 0);
            },
            xml, true);

        // In a shared folder a link is followed when the writer or the
        // folder's owner made it, or when the folder is not both sticky and
        // writable for anyone.
        const QString shared = QStringLiteral("shared/Interface.xml");
        row("the writer's own link in a sticky folder",
            [](const QString &f) {
                makeSharedFolderAndVictim(f);
                makeLink("../victim/file", f + "/shared/Interface.xml");
            },
            "victim/file", true, shared);
        row("the folder owner's link in a sticky folder",
            [](const QString &f) {
                makeSharedFolderAndVictim(f);
                giveTo(f + "/shared", nobody);
                makeLink("../victim/file", f + "/shared/Interface.xml");
                giveTo(f + "/shared/Interface.xml", nobody);
            },
            "victim/file", true, shared);
        row("another user's link in a folder anyone may write to, not sticky",
            [](const QString &f) {
                makeSharedFolderAndVictim(f, 0777);
                makeLink("../victim/file", f + "/shared/Interface.xml");
                giveTo(f + "/shared/Interface.xml", nobody);
            },
            "victim/file", true, shared);
        row("another user's link in a sticky folder that only its owner may write to",
            [](const QString &f) {
                makeSharedFolderAndVictim(f, 01755);
                makeLink("../victim/file", f + "/shared/Interface.xml");
                giveTo(f + "/shared/Interface.xml", nobody);
            },
            "victim/file", true, shared);

        // A user's own writable file in the user's read-only folder, written
        // in place because the user agreed to: the same file, mode and owner.
        nobodyRow("writable file in a locked folder, in place",
                  [](const QString &f) { makeFileInLockedFolder(f + "/locked", xml, 0640); },
                  "locked/Interface.xml", "locked/Interface.xml");
        nobodyRow("link to a writable file in a locked folder, in place; the link stays",
                  [](const QString &f) {
                      makeFileInLockedFolder(f + "/locked", xml, 0664);
                      makeLink("locked/Interface.xml", f + "/Interface.xml");
                  },
                  "locked/Interface.xml");
        nobodyRow("longer file in a locked folder, replaced whole in place",
                  [](const QString &f) {
                      makeFileInLockedFolder(f + "/locked", {});
                      setMode(f + "/locked", 0755);
                      makeFile(f + "/locked/Interface.xml", newBytes + newBytes);
                      giveTo(f + "/locked/Interface.xml", nobody);
                      setMode(f + "/locked", 0555);
                  },
                  "locked/Interface.xml", "locked/Interface.xml");
        nobodyRow("a folder that allows new files: still a new file, renamed over the old",
                  [](const QString &f) {
                      makeFolder(f + "/open");
                      giveTo(f + "/open", nobody);
                      makeFile(f + "/open/Interface.xml", oldBytes);
                      giveTo(f + "/open/Interface.xml", nobody);
                  },
                  "open/Interface.xml", "open/Interface.xml");
    }
    void replacements()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, replaced);
        QFETCH(bool, needsRoot);
        QFETCH(QString, name);
        QFETCH(bool, asNobody);
        if (needsRoot && !runsAsRoot())
            QSKIP("needs root");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (asNobody)
            openToOthers(dir.path());
        setup(dir.path());
        if (QTest::currentTestFailed())
            return;
        const QStringList before = folderState(dir.path());
        const QString replacedPath = dir.filePath(replaced);
        const bool existed = QFileInfo::exists(replacedPath);

        const ino_t inodeBefore = inodeOf(replacedPath);
        FileWriteResult result;
        {
            std::optional<ActingAs> user;
            if (asNobody) {
                user.emplace(nobody);
                QVERIFY(user->active());
            }
            result = writeFileAtomically(dir.filePath(name), newBytes,
                                         asNobody ? FileWriteMode::AtomicOrInPlace : FileWriteMode::Atomic);
        }
        QVERIFY2(result.ok, qPrintable(result.error));
        // In place only where the folder allows no new file.
        if (existed)
            QCOMPARE(inodeOf(replacedPath) == inodeBefore, replaced.startsWith(QLatin1String("locked/")));
        QCOMPARE(readAll(replacedPath), newBytes);

        const QStringList after = folderState(dir.path());
        const QString entry = replaced + u' ';
        auto entryIn = [&entry](const QStringList &lines) {
            return std::find_if(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(entry); });
        };
        QVERIFY(entryIn(after) != after.end());
        QVERIFY2(entryIn(after)->contains(QStringLiteral(" 100")), "a regular file");
        QStringList expected = before;
        if (existed) {
            // Same type, mode and owner: only the bytes differ.
            const QString &old = *entryIn(before);
            expected.replace(before.indexOf(old), old.left(old.indexOf(QStringLiteral(" bytes "))) +
                                                      QStringLiteral(" bytes ") +
                                                      QString::fromLatin1(newBytes.toPercentEncoding()));
        } else {
            expected << *entryIn(after);
            expected.sort();
        }
        QCOMPARE(after, expected);
    }

    // A set-user-ID or set-group-ID file loses that bit when it is replaced,
    // as on any write by the system; the other bits stay.
    void setIdBitsDropped_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("inPlace"); // by an ordinary user, in the user's read-only folder
        QTest::newRow("set-user-ID 4751") << 04751 << 0751 << false;
        QTest::newRow("set-group-ID 2755") << 02755 << 0755 << false;
        QTest::newRow("both, 6775") << 06775 << 0775 << false;
        QTest::newRow("set-user-ID 4755, in place") << 04755 << 0755 << true;
    }
    void setIdBitsDropped()
    {
        QFETCH(int, mode);
        QFETCH(int, kept);
        QFETCH(bool, inPlace);
        if (!runsAsRoot())
            QSKIP("needs root");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        openToOthers(dir.path());
        const QString path = dir.filePath(QStringLiteral("locked/Interface.xml"));
        makeFileInLockedFolder(dir.filePath(QStringLiteral("locked")), xml);
        if (!inPlace)
            setMode(dir.filePath(QStringLiteral("locked")), 0755);
        setMode(path, mode_t(mode));
        FileWriteResult result;
        {
            std::optional<ActingAs> user;
            if (inPlace) {
                user.emplace(nobody);
                QVERIFY(user->active());
            }
            result = writeFileAtomically(path, newBytes, FileWriteMode::AtomicOrInPlace);
        }
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(readAll(path), newBytes);
        struct stat st {};
        QCOMPARE(stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), kept);
    }

    // A real full disk, where the system can mount a small one: the reason is
    // the system's, the earlier file keeps its bytes, and no temporary file
    // stays behind to fill the disk.
    void fullDiskSaysSo()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        SmallFileSystem disk(dir.path());
        if (!disk.mounted())
            QSKIP("mounting a small file system needs root");
        const QString path = dir.filePath(QStringLiteral("Interface.xml"));
        makeFile(path, oldBytes);
        const QStringList before = folderState(dir.path());

        const FileWriteResult result = writeFileAtomically(path, QByteArray(1 << 20, 'n'));
        QVERIFY(!result.ok);
        QCOMPARE(result.error, qt_error_string(ENOSPC)); // "No space left on device"
        QCOMPARE(folderState(dir.path()), before);
    }

    void emptyContent()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("empty"));
        makeFile(path, oldBytes);
        QVERIFY(writeFileAtomically(path, {}).ok);
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(readAll(path), QByteArray());
    }
};

QTEST_GUILESS_MAIN(AtomicFileWriterTest)
#include "AtomicFileWriterTest.moc"
