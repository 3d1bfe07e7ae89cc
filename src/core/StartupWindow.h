#pragma once

#include <QString>

namespace vantrel {

// The design surface as start-up makes it, in twips: its caption, the place
// of its outer top-left corner and the size of its client area. A dialog file
// without a form block leaves the surface so.
struct StartupWindow {
    static QString caption() { return QStringLiteral("New Dialog"); }
    static constexpr float left = 2745;
    static constexpr float top = 3135;
    static constexpr float clientWidth = 6765;
    static constexpr float clientHeight = 4200;
};

} // namespace vantrel
