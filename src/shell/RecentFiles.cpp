/*
 * Keeps a list of recently used files in the settings and shows it as a File submenu. RecentFiles
 * reads the list afresh on each call and cleans it, and it writes changes through store(), which
 * emits changed(). RecentFilesMenu adds the absolute path of each file that DesignFiles reports as
 * used. It rebuilds its items on each change and before each showing. Choosing an item opens the
 * file, or warns and drops the entry when the file is gone.
 */
#include "shell/RecentFiles.h"

#include "core/ProgramInfo.h"
#include "shell/DesignFiles.h"
#include "widgets/Prompts.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace vantrel {

namespace {

// The one key that files() reads and store() writes or removes.
const QString settingsKey = QStringLiteral("recentFiles");

} // namespace

RecentFiles::RecentFiles(QObject *parent) : QObject(parent) {}

QStringList RecentFiles::files() const
{
    // Settings edited by hand may hold anything: keep what can be a path.
    QStringList files;
    for (const QString &path : QSettings().value(settingsKey).toStringList()) {
        // Reading keeps only the first mostFiles (8) entries, and a repeated path keeps only its
        // first, newest place.
        if (!path.isEmpty() && !files.contains(path) && files.size() < mostFiles)
            files.append(path);
    }
    return files;
}

void RecentFiles::add(const QString &path)
{
    QStringList list = files();
    // Dropping the path before prepending keeps it once: adding c to [a, b, c] gives [c, a, b].
    list.removeAll(path);
    list.prepend(path);
    // Prepending to a full list of 8 makes 9, and mid(0, mostFiles) cuts off the oldest.
    store(list.mid(0, mostFiles));
}

void RecentFiles::remove(const QString &path)
{
    QStringList list = files();
    // Only a real removal is stored, so an absent path emits no changed() and causes no rebuild.
    if (list.removeAll(path) > 0)
        store(list);
}

void RecentFiles::clear() { store({}); }

void RecentFiles::store(const QStringList &files)
{
    QSettings settings;
    // An empty list removes the key, and files() reads a missing key as no files.
    if (files.isEmpty())
        settings.remove(settingsKey);
    else
        settings.setValue(settingsKey, files);
    emit changed();
}

RecentFilesMenu::RecentFilesMenu(Prompts &prompts, DesignFiles &files, QWidget *dialogParent, QMenu *fileMenu)
    : QObject(fileMenu), m_prompts(prompts), m_files(files), m_dialogParent(dialogParent),
      m_menu(fileMenu->addMenu(QStringLiteral("&Recent Files")))
{
    m_menu->setObjectName(QStringLiteral("mnuRecentFiles"));
    m_menu->menuAction()->setObjectName(QStringLiteral("mnuRecent"));
    connect(&files, &DesignFiles::fileUsed, this, [this](const QString &path) {
        // The path is stored absolute, so the same file given by a relative path matches its
        // earlier entry.
        m_recent.add(QFileInfo(path).absoluteFilePath());
    });
    // Later, not at once: the change may come from one of the items, which
    // a rebuild takes away while it is still being chosen.
    connect(&m_recent, &RecentFiles::changed, this, &RecentFilesMenu::rebuild, Qt::QueuedConnection);
    // Another running instance may have changed the list since.
    connect(m_menu, &QMenu::aboutToShow, this, &RecentFilesMenu::rebuild);
    rebuild();
}

void RecentFilesMenu::rebuild()
{
    m_menu->clear();
    const QStringList files = m_recent.files();
    int number = 0;
    for (const QString &path : files) {
        QString shown = QDir::toNativeSeparators(path);
        // A single & would mark a mnemonic, so doubling it makes a path that holds & show as
        // written.
        shown.replace(u'&', QStringLiteral("&&"));
        // Items are numbered from 1, and the number is the item's mnemonic, so the newest file is
        // &1.
        QAction *item = m_menu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(shown));
        item->setObjectName(QStringLiteral("mnuRecentFile%1").arg(number));
        item->setData(path);
        connect(item, &QAction::triggered, this, [this, path] { choose(path); });
    }
    m_menu->addSeparator();
    QAction *clear = m_menu->addAction(QStringLiteral("&Clear"));
    clear->setObjectName(QStringLiteral("mnuClearRecent"));
    clear->setEnabled(!files.isEmpty());
    connect(clear, &QAction::triggered, &m_recent, &RecentFiles::clear);
}

void RecentFilesMenu::choose(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        m_prompts.messageBox(m_dialogParent,
                             QStringLiteral("%1 is no longer there. It is taken off the list of recent files.")
                                 .arg(QDir::toNativeSeparators(path)),
                             ProgramInfo::titleWith(QStringLiteral(" - Open")), Prompts::Icon::Exclamation,
                             Prompts::Buttons::Ok);
        m_recent.remove(path);
        return;
    }
    m_files.openFile(path);
}

} // namespace vantrel
