#pragma once

#include "widgets/Prompts.h"

#include <QList>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace vantrel::test {

// Answers every prompt from a script and records what was asked.
class FakePrompts : public Prompts {
public:
    struct Message {
        QString text, title;
        Icon icon;
        Buttons buttons;
        QPointer<QWidget> parent;
    };
    struct Input {
        QString prompt, title, defaultText;
    };
    struct Popup {
        QStringList items;
        QPoint pos;
    };

    QList<Message> messages;
    QList<Input> inputs;
    QList<Popup> popups;
    QList<QMenu *> existingMenus;
    struct FileDialog {
        QString title, startAt, filter, defaultSuffix;
        bool save = false;
        bool folder = false; // chooses a folder, not a file
    };
    QList<FileDialog> fileDialogs;
    QStringList fileNames; // what the file and folder dialogs give, taken in order; empty = cancelled

    QList<Answer> answers;                 // for questions, taken in order
    Answer nextAnswer = Answer::Yes;       // for Yes/No boxes once answers has run out
    Answer nextSaveAnswer = Answer::Cancel; // for Save/Discard/Cancel boxes once answers has run out
    std::function<void()> whileOpen;       // runs while a message box is "on screen"
    QString nextInput;                     // what the input box gives
    int nextPopupChoice = 0;               // 1-based, 0 = dismissed
    std::function<void(QMenu *)> onExistingMenu; // chooses in a popped-up menu

    Answer messageBox(QWidget *parent, const QString &text, const QString &title, Icon icon,
                      Buttons buttons) override
    {
        messages.append({text, title, icon, buttons, parent});
        if (whileOpen)
            whileOpen();
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons == Buttons::YesNo ? nextAnswer : nextSaveAnswer;
    }
    QString inputBox(QWidget *, const QString &prompt, const QString &title, const QString &defaultText) override
    {
        inputs.append({prompt, title, defaultText});
        return nextInput;
    }
    int popupMenu(QWidget *, const QStringList &items, const QPoint &pos) override
    {
        popups.append({items, pos});
        return nextPopupChoice;
    }
    QString openFileName(QWidget *, const QString &title, const QString &startAt, const QString &filter) override
    {
        fileDialogs.append({title, startAt, filter, QString(), false});
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    QString saveFileName(QWidget *, const QString &title, const QString &startAt, const QString &filter,
                         const QString &defaultSuffix) override
    {
        fileDialogs.append({title, startAt, filter, defaultSuffix, true});
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    QString existingFolder(QWidget *, const QString &title, const QString &startAt) override
    {
        fileDialogs.append({title, startAt, QString(), QString(), false, true});
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    void popupExistingMenu(QMenu *menu, const QPoint &) override
    {
        existingMenus.append(menu);
        emit menu->aboutToShow();
        if (onExistingMenu)
            onExistingMenu(menu);
    }
};

} // namespace vantrel::test
