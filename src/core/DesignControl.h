#pragma once

#include "core/ControlKind.h"

#include <QHashFunctions>
#include <QString>
#include <QtGlobal>

namespace vantrel {

// Names one pool element: its kind and its 16-bit index (0 is the template).
struct ControlRef {
    ControlKind kind = ControlKind::Label;
    qint16 index = 0;
    friend bool operator==(const ControlRef &, const ControlRef &) = default;
    friend size_t qHash(const ControlRef &ref, size_t seed = 0)
    {
        return qHashMulti(seed, static_cast<int>(ref.kind), ref.index);
    }
};

// One element of a control pool. Geometry is in twips, relative to the
// surface's client area, kept as 32-bit floats exactly as written.
struct DesignControl {
    ControlKind kind = ControlKind::Label;
    qint16 index = 0;
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    QString words; // Caption, or Text for both kinds of text box
    QString toolTip;
    bool visible = false;

    ControlRef ref() const { return {kind, index}; }

    friend bool operator==(const DesignControl &, const DesignControl &) = default;
};

} // namespace vantrel
