/*
 * Implements the add and Align commands on a Design. Adding loads a pool element and sets its
 * place, words and visibility through the design's setters. Align only computes before-and-after
 * geometry from a const design and writes nothing.
 */
#include "core/DesignCommands.h"

#include "core/Rounding.h"

namespace vantrel {

float centredOffset(float scaleExtent, float controlExtent)
{
    return static_cast<float>(roundedDiv(static_cast<double>(scaleExtent) - controlExtent, 2));
}

std::optional<ControlRef> addControl(Design &design, ControlKind kind, float scaleWidth, float scaleHeight)
{
    if (!kindInfo(kind).addWordsPrefix)
        return std::nullopt; // edit boxes only come from dialog files
    const std::optional<ControlRef> ref = design.createElement(kind);
    if (!ref)
        return std::nullopt;
    const DesignControl &c = design.control(*ref);
    // c refers to the new element, a copy of the template, so the offsets centre the template's
    // width and height.
    design.setLeft(*ref, centredOffset(scaleWidth, c.Width));
    // Place and words are written while the element is still hidden, so these writes notify
    // nothing; making it visible afterwards is the one change views hear of.
    design.setTop(*ref, centredOffset(scaleHeight, c.Height));
    design.setWords(*ref, QString::fromLatin1(kindInfo(kind).addWordsPrefix) + QString::number(ref->index));
    design.setVisible(*ref, true);
    // createElement already put the element on top, so this normally returns at once.
    design.bringToFront(*ref);
    return ref;
}

float alignedTo100(float value)
{
    // Per the header's half-to-even rule, 250 snaps to 200 and 350 to 400.
    return static_cast<float>(100.0 * roundHalfEven(static_cast<double>(value) / 100.0));
}

GeometryChanges alignChanges(const Design &design)
{
    GeometryChanges changes;
    changes.reserve(design.stacking().size()); // growing it step by step costs more than the work
    for (const ControlRef &ref : design.stacking()) {
        const DesignControl &c = design.control(ref);
        if (!c.visible)
            continue;
        const ControlGeometry before = ControlGeometry::of(c);
        ControlGeometry after = before;
        after.Left = alignedTo100(c.Left);
        after.Top = alignedTo100(c.Top);
        // Only Left and Top are rewritten, so a control whose Left and Top are already multiples
        // of 100 adds no entry.
        if (after != before)
            changes.push_back({ref, before, after});
    }
    return changes;
}

} // namespace vantrel
