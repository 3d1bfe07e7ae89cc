#pragma once

#include "core/Design.h"
#include "xmlfile/InterfaceXml.h"

#include <QString>

namespace vantrel::bench {

// perKind controls in each exported pool, on a grid with fractional twips so
// that every number needs the full conversion, one in 50 deleted. Each is
// wider by `widthStep` twips than the one before, over 13 in turn; with
// `toolTips` each has the tooltip a .dlg file gives.
inline void addGridControls(Design &design, int perKind, float widthStep, bool toolTips)
{
    for (ControlKind kind : exportedKinds) {
        for (int i = 0; i < perKind; ++i) {
            const ControlRef ref = *design.createElement(kind);
            design.setGeometry(ref, float(i % 97) * 120.5625f, float(i / 97) * 60.25f - 300.0f,
                               1335.0f + float(i % 13) * widthStep, 375.0f);
            design.setWords(ref, QStringLiteral("Control %1 & more").arg(i + 1));
            if (toolTips)
                design.setToolTip(ref, QStringLiteral("Control Name: Ctl_%1").arg(i + 1));
            design.setVisible(ref, i % 50 != 49);
        }
    }
}

} // namespace vantrel::bench
