#pragma once

#include "core/TwipScale.h"
#include "dlgfile/ControlRecord.h"

#include <QList>
#include <QLocale>
#include <QString>

namespace vantrel {

// The records read from a dialog file's text, or what is wrong with it.
struct DialogTextParse {
    QList<ControlRecord> records; // in file order; empty when a fault was found
    QString fault;                // for the user, without the file name; empty when read

    bool succeeded() const { return fault.isEmpty(); }
};

// A dialog file holds at most this many blocks.
inline constexpr int maxDialogBlocks = 100;

// Reads every block of the text into a record, in file order, and checks that
// a control can be made from each one. The first fault found, in file order,
// is reported and no record is returned. Numbers use the locale's decimal
// point; a form's size must make a window on a screen of the given scale
// (by default 15 twips per pixel, 96 DPI).
DialogTextParse parseDialogText(const QString &text, const QLocale &locale = QLocale::system(),
                                const TwipScale &screen = {});

} // namespace vantrel
