#include "widgets/QtPrompts.h"

#include "widgets/PopupMenuItems.h"
#include "widgets/WindowText.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace vantrel {

namespace {
QMessageBox::Icon toQt(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::Information:
        return QMessageBox::Information;
    case Prompts::Icon::Question:
        return QMessageBox::Question;
    case Prompts::Icon::Exclamation:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}
// A menu popped up from the surface chooses with the left button only; the
// right button's clicks on it go nowhere.
class LeftButtonChooses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if ((t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick) &&
            static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// A box or a menu takes the activation and the keyboard focus while it is
// open, and without a window manager nothing gives them back when it closes.
// This hands them back to the window that was active when it opened (or, when
// that one has gone, to the window it was opened from) and to the widget that
// had the focus there.
class FocusReturn {
public:
    explicit FocusReturn(QWidget *opener)
        : m_active(QApplication::activeWindow()), m_opener(opener ? opener->window() : nullptr),
          m_focus(QApplication::focusWidget())
    {
    }
    ~FocusReturn()
    {
        QWidget *window = m_active && m_active->isVisible() ? m_active : m_opener;
        if (!window || !window->isVisible())
            return;
        window->activateWindow();
        if (m_focus && m_focus->window() == window && m_focus->isVisible())
            m_focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    FocusReturn(const FocusReturn &) = delete;
    FocusReturn &operator=(const FocusReturn &) = delete;

private:
    QPointer<QWidget> m_active;
    QPointer<QWidget> m_opener;
    QPointer<QWidget> m_focus;
};

} // namespace

Prompts::Answer QtPrompts::messageBox(QWidget *parent, const QString &text, const QString &title, Icon icon,
                                      Buttons buttons)
{
    const FocusReturn focusReturn(parent);
    // A message may quote a caption, a file's line or a path of any length.
    QMessageBox box(toQt(icon), shownInWindow(title), shownInWindowByLine(text), QMessageBox::NoButton, parent);
    if (buttons == Buttons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
        return Answer::Ok;
    }
    if (buttons == Buttons::SaveDiscardCancel) {
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // Alt+S and Alt+D answer without the mouse; Escape is Cancel.
        box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
        box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancel"));
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Save: return Answer::Save;
        case QMessageBox::Discard: return Answer::Discard;
        default: return Answer::Cancel;
        }
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

QString QtPrompts::inputBox(QWidget *parent, const QString &prompt, const QString &title,
                            const QString &defaultText)
{
    const FocusReturn focusReturn(parent);
    QInputDialog dialog(parent);
    dialog.setWindowTitle(shownInWindow(title));
    dialog.setLabelText(shownInWindowByLine(prompt));
    // A caption too long to edit in one line is offered by its beginning; OK
    // on it unchanged keeps the whole caption, so looking is never a loss.
    const QString offered = shownInWindow(defaultText, mostLineCharacters);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(offered);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QString answer = dialog.textValue();
    return answer == offered ? defaultText : answer;
}

int QtPrompts::popupMenu(QWidget *parent, const QStringList &items, const QPoint &globalPos)
{
    const FocusReturn focusReturn(parent);
    QMenu menu(parent);
    fillPopupMenu(menu, items);
    QAction *chosen = menu.exec(globalPos);
    return chosen ? chosen->data().toInt() : 0;
}

void QtPrompts::popupExistingMenu(QMenu *menu, const QPoint &globalPos)
{
    const FocusReturn focusReturn(menu->parentWidget());
    LeftButtonChooses leftOnly;
    menu->installEventFilter(&leftOnly);
    menu->exec(globalPos);
    menu->removeEventFilter(&leftOnly);
}

QString QtPrompts::openFileName(QWidget *parent, const QString &title, const QString &startAt,
                                const QString &filter)
{
    const FocusReturn focusReturn(parent);
    QFileDialog dialog(parent, title, startAt, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString QtPrompts::saveFileName(QWidget *parent, const QString &title, const QString &startAt,
                                const QString &filter, const QString &defaultSuffix)
{
    const FocusReturn focusReturn(parent);
    QFileDialog dialog(parent, title, startAt, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString QtPrompts::existingFolder(QWidget *parent, const QString &title, const QString &startAt)
{
    const FocusReturn focusReturn(parent);
    QFileDialog dialog(parent, title, startAt);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace vantrel
