#pragma once

#include "core/Design.h"

#include <QString>

namespace vantrel::bench {

// `count` controls, each kind in turn, captioned and shown, spread over a
// 900 x 600 pixel surface and beyond it.
inline void addSpreadControls(Design &design, int count)
{
    const ControlKind kinds[] = {ControlKind::Label, ControlKind::TextBox, ControlKind::CheckBox,
                                 ControlKind::OptionButton, ControlKind::Button};
    for (int i = 0; i < count; ++i) {
        const auto ref = design.createElement(kinds[i % 5]);
        design.setGeometry(*ref, float((i * 397) % 12000), float((i * 211) % 8000), 900, 300);
        design.setWords(*ref, QStringLiteral("Control %1").arg(i));
        design.setVisible(*ref, true);
    }
}

} // namespace vantrel::bench
