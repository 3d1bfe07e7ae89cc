/*
 * Extends QLineEdit to keep the document's value (m_shown) apart from what the user types.
 * editingFinished commits only a modified, writable text; showValue replaces the text unless the
 * user is mid-edit; Escape restores m_shown. A refusal tints the field and sets its tooltip and
 * accessible description. Typing, showValue or Escape clears the refusal and emits refusalCleared.
 */
#include "shell/PropertyField.h"

#include <QKeyEvent>

namespace vantrel {

PropertyField::PropertyField(const QString &accessibleName, QWidget *parent) : QLineEdit(parent)
{
    setAccessibleName(accessibleName);
    connect(this, &QLineEdit::editingFinished, this, [this] {
        // Return and leaving the field both end an edit; one that changed
        // nothing is no edit.
        if (isModified() && !isReadOnly())
            emit commitRequested(text());
    });
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (m_refused)
            clearRefusal();
    });
}

void PropertyField::showValue(const QString &text)
{
    m_shown = text;
    // A focused field with unsaved typing keeps that typing, but m_shown is still updated, so
    // Escape restores the latest document value.
    if (hasFocus() && isModified())
        return;
    setText(text);
    setModified(false);
    setCursorPosition(0);
    if (m_refused)
        clearRefusal();
}

void PropertyField::markRefused(const QString &why)
{
    m_refused = true;
    setProperty("refused", true);
    setStyleSheet(QStringLiteral("QLineEdit { background: #ffd7d7; }"));
    setAccessibleDescription(why);
    setToolTip(why);
}

void PropertyField::clearRefusal()
{
    m_refused = false;
    setProperty("refused", false);
    setStyleSheet(QString());
    setAccessibleDescription(QString());
    setToolTip(QString());
    emit refusalCleared();
}

void PropertyField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        setText(m_shown);
        setModified(false);
        if (m_refused)
            clearRefusal();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace vantrel
