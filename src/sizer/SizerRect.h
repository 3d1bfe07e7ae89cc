#pragma once

#include <QtGlobal>

namespace vantrel {

// A rectangle in form units (twips on the surface) as whole numbers. During a
// drag Right may be less than Left and Bottom less than Top.
struct SizerRect {
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;
    friend bool operator==(const SizerRect &, const SizerRect &) = default;
};

} // namespace vantrel
