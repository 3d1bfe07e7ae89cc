#pragma once

#include "core/Design.h"

#include <QString>
#include <random>

namespace vantrel::bench {

// `count` controls, the kinds taking turns, each 900 x 300 twips at a random
// place of a 900 x 600-pixel surface (the same places every run), captioned
// and shown.
inline DesignState randomlySpreadDesign(int count)
{
    const ControlKind kinds[] = {ControlKind::Label, ControlKind::TextBox, ControlKind::CheckBox,
                                 ControlKind::OptionButton, ControlKind::Button};
    Design design;
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> left(0, 12800);
    std::uniform_int_distribution<int> top(0, 8600);
    for (int i = 0; i < count; ++i) {
        const ControlRef ref = *design.createElement(kinds[i % 5]);
        design.setGeometry(ref, float(left(random)), float(top(random)), 900, 300);
        design.setWords(ref, QStringLiteral("Control %1").arg(i));
        design.setVisible(ref, true);
    }
    return design.state();
}

} // namespace vantrel::bench
