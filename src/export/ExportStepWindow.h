#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vantrel {

// One step of the export wizard: the caption step ("Form2") or the window ID
// step ("Form3"). A plain owned window rather than a QDialog, because a step
// has neither a default nor a cancel button: Enter and Esc must do nothing.
//
// Creating the window is its load: it takes the palette's icon and caption,
// lays out its controls, puts the focus on the first control that takes it
// and centres itself. The controller decides what OK, Cancel and the close
// box mean; the window only reports them.
class ExportStepWindow : public QWidget {
    Q_OBJECT
public:
    enum class Step { Caption, WindowId };

    ExportStepWindow(Step step, QWidget *palette);

    Step step() const { return m_step; }
    QString text() const;

    QLabel *banner() const { return m_banner; }
    QLineEdit *textInput() const { return m_text; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void okClicked();
    void cancelClicked();
    void closeBoxClicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Step m_step;
    QLabel *m_banner = nullptr;
    QLineEdit *m_text = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace vantrel
