#pragma once

#include <QString>

namespace vantrel {

// The design surface window itself: its caption, and its place on the screen
// and outer size in twips, frame and title bar included.
struct FormSettings {
    QString caption;
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;

    friend bool operator==(const FormSettings &, const FormSettings &) = default;
};

} // namespace vantrel
