#pragma once

#include "core/DesignState.h"
#include "core/ExportTexts.h"
#include "core/FormSettings.h"

#include <optional>

namespace vantrel {

// Everything a design file keeps, and what opening any file gives: the
// design surface window (caption, outer place and size in twips) and the
// whole design on it.
struct DesignDocument {
    FormSettings window;
    DesignState state;
    // Only a document that was exported before carries the texts Create XML
    // asked for then; they are offered again for the next export.
    std::optional<ExportTexts> exportTexts{};

    friend bool operator==(const DesignDocument &, const DesignDocument &) = default;
};

} // namespace vantrel
