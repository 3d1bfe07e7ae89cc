#pragma once

#include "shell/Prompts.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

// Answers every message box from a script and remembers what was asked.
class RecordingPrompts : public vantrel::Prompts {
public:
    struct Box {
        QPointer<QWidget> parent;
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
    };

    QList<Box> boxes;
    QList<Answer> answers; // taken in order; when empty, Ok or No
    std::function<void()> whileOpen; // runs while a box is "on screen"

    Answer messageBox(QWidget *parent, const QString &text, const QString &title, Icon icon,
                      Buttons buttons) override
    {
        boxes.append({parent, text, title, icon, buttons});
        if (whileOpen)
            whileOpen();
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    QString inputBox(QWidget *, const QString &, const QString &, const QString &) override
    {
        qFatal("the export asks for no input");
        return QString();
    }
    int popupMenu(QWidget *, const QStringList &, const QPoint &) override
    {
        qFatal("the export shows no popup menu");
        return 0;
    }
    void popupExistingMenu(QMenu *, const QPoint &) override { qFatal("the export shows no popup menu"); }
};
