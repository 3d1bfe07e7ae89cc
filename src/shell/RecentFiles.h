#pragma once

#include <QObject>
#include <QStringList>

class QMenu;
class QWidget;

namespace vantrel {

class DesignFiles;
class Prompts;

// The design and dialog files opened or saved last, newest first, kept
// between runs in the program's settings.
class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int mostFiles = 8;

    explicit RecentFiles(QObject *parent = nullptr);

    QStringList files() const;
    // Puts the file first, once.
    void add(const QString &path);
    void remove(const QString &path);
    void clear();

signals:
    void changed();

private:
    void store(const QStringList &files);
};

// File > "&Recent Files": one item per recent file, then "&Clear". Choosing
// a file opens it as File > Open… would, asking about unsaved changes first;
// a file that has gone away is taken off the list, with a message.
class RecentFilesMenu : public QObject {
    Q_OBJECT
public:
    RecentFilesMenu(Prompts &prompts, DesignFiles &files, QWidget *dialogParent, QMenu *fileMenu);

    QMenu *menu() const { return m_menu; }
    RecentFiles &recent() { return m_recent; }
    // What choosing the item of a path does.
    void choose(const QString &path);

private:
    void rebuild();

    Prompts &m_prompts;
    DesignFiles &m_files;
    QWidget *m_dialogParent;
    RecentFiles m_recent;
    QMenu *m_menu;
};

} // namespace vantrel
