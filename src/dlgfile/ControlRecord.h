#pragma once

#include <QString>

namespace vantrel {

// One block of a dialog file as read, before anything is made from it.
// Geometry is in twips, kept as the 32-bit floats the design controls hold.
struct ControlRecord {
    QString Kind; // as written; a block with several "begin"s gets them all, joined by CR LF
    QString Name; // outer double quotes removed
    QString Text; // outer double quotes removed, each code 7 turned into CR LF
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;

    friend bool operator==(const ControlRecord &, const ControlRecord &) = default;
};

} // namespace vantrel
