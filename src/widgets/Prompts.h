#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

namespace vantrel {

// Every modal question the program asks goes through this interface, so that
// tests can answer it. QtPrompts is the real one.
class Prompts {
public:
    enum class Icon { Information, Question, Exclamation };
    // With Yes and No, Yes is the default; with Save, Discard and Cancel, Save is.
    enum class Buttons { Ok, YesNo, SaveDiscardCancel };
    enum class Answer { Ok, Yes, No, Save, Discard, Cancel };

    virtual ~Prompts() = default;

    // A modal message box; returns the button chosen (No when a Yes/No box is
    // closed without an answer, Cancel for a Save/Discard/Cancel box).
    virtual Answer messageBox(QWidget *parent, const QString &text, const QString &title, Icon icon,
                              Buttons buttons) = 0;

    // A modal input box pre-filled with defaultText; OK gives the field's
    // text, Cancel gives the empty text.
    virtual QString inputBox(QWidget *parent, const QString &prompt, const QString &title,
                             const QString &defaultText) = 0;

    // A popup menu of items with its top-left corner at globalPos. An item
    // whose trimmed text is "-" is a separator that still uses its position.
    // Returns the 1-based position of the chosen item, or 0 when dismissed.
    virtual int popupMenu(QWidget *parent, const QStringList &items, const QPoint &globalPos) = 0;

    // Pops up an existing menu (the palette's Tools menu) at globalPos and
    // runs the chosen action.
    virtual void popupExistingMenu(QMenu *menu, const QPoint &globalPos) = 0;

    // Modal file dialogs; each gives the empty text when cancelled. filter
    // lists name filters separated by ";;", as "Design files (*.vwd)".
    // startAt is the folder or file the dialog opens on.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &startAt,
                                 const QString &filter) = 0;
    // Asks before replacing an existing file, and adds defaultSuffix to a
    // name typed without one.
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &startAt,
                                 const QString &filter, const QString &defaultSuffix) = 0;
    // A modal dialog that chooses an existing folder, opening on startAt;
    // the empty text when cancelled.
    virtual QString existingFolder(QWidget *parent, const QString &title, const QString &startAt) = 0;
};

} // namespace vantrel
