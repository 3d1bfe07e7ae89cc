#pragma once

#include <QLineEdit>

namespace vantrel {

// One field of the Properties window. What it shows is the document's value;
// an edit is handed on when the user presses Return or leaves the field, and
// Escape puts the shown value back. A value the design refused stays in the
// field, marked, until the user changes it or presses Escape.
class PropertyField : public QLineEdit {
    Q_OBJECT
public:
    explicit PropertyField(const QString &accessibleName, QWidget *parent = nullptr);

    // The document's value. A field the user is editing keeps the edit.
    void showValue(const QString &text);
    QString shownValue() const { return m_shown; }
    void markRefused(const QString &why);
    bool isRefused() const { return m_refused; }

signals:
    void commitRequested(const QString &text);
    // Escape, or an edit that left the field: any refusal message may go.
    void refusalCleared();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void clearRefusal();

    QString m_shown;
    bool m_refused = false;
};

} // namespace vantrel
