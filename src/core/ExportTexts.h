#pragma once

#include <QString>

namespace vantrel {

// The two texts Create XML asks for and the document carries: the window's
// caption and its window ID.
struct ExportTexts {
    QString caption;
    QString windowId;

    friend bool operator==(const ExportTexts &, const ExportTexts &) = default;
};

} // namespace vantrel
