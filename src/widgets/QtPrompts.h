/*
 * Declares the Qt-backed implementation of Prompts. Each override stands for one modal exchange
 * with the user: a message box that returns an Answer, a line of text input, a popup menu of
 * strings or an existing QMenu, or a file or folder chooser. The class declares no fields, so
 * every call depends only on the parent widget and the texts it is given.
 */
#pragma once

#include "widgets/Prompts.h"

namespace vantrel {

class QtPrompts : public Prompts {
public:
    Answer messageBox(QWidget *parent, const QString &text, const QString &title, Icon icon,
                      Buttons buttons) override;
    QString inputBox(QWidget *parent, const QString &prompt, const QString &title,
                     const QString &defaultText) override;
    int popupMenu(QWidget *parent, const QStringList &items, const QPoint &globalPos) override;
    void popupExistingMenu(QMenu *menu, const QPoint &globalPos) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &startAt,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &startAt, const QString &filter,
                         const QString &defaultSuffix) override;
    QString existingFolder(QWidget *parent, const QString &title, const QString &startAt) override;
};

} // namespace vantrel
