#pragma once

#include "core/TwipScale.h"

#include <QList>
#include <QWidget>

class QPushButton;
class QToolButton;

namespace vantrel {

// The palette's toolbar strip: keyed picture buttons with tooltips, and room
// for the "Create XML" button after the last one. Its style bits decide the
// flat look, as the flat toolbar style bit does. Buttons are laid out in
// twips, like the rest of the palette, so they meet "Create XML" at any DPI.
class PaletteToolbar : public QWidget {
    Q_OBJECT
public:
    static constexpr quint32 FlatStyle = 0x800;

    explicit PaletteToolbar(const TwipScale &scale, QWidget *parent = nullptr);

    QToolButton *addKeyedButton(const QString &key, const QString &toolTip, const QString &pictureKey);
    QList<QToolButton *> buttons() const { return m_buttons; }
    QToolButton *button(const QString &key) const;

    // The toolbar's own style bits; QWidget::style() stays the widget's QStyle.
    quint32 styleBits() const { return m_styleBits; }
    void setStyleBits(quint32 bits);
    bool isFlat() const { return (m_styleBits & FlatStyle) != 0; }

signals:
    void buttonClicked(QToolButton *button);

private:
    TwipScale m_scale;
    QList<QToolButton *> m_buttons;
    quint32 m_styleBits = 0;
};

} // namespace vantrel
