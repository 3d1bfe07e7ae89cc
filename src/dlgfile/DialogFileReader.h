#pragma once

// Reading dialog description files (.dlg).
//
// A dialog file describes a dialog as up to 100 blocks, each running from the
// letters "begin" to the nearest letters "end" and naming a kind (Form,
// Button, EditBox, TextBox, Label, OptionBtn, CheckBox) and the keys Text,
// Name, Width, Height, Left and Top, the numbers in twips:
//
//     Begin Label
//        Name = Label_1
//        Text = First name
//        Left = 240
//        Top = 360
//        Width = 975
//        Height = 255
//     End
//
// Loading happens in two steps, so that a file that cannot be read changes
// nothing:
//
//     const DialogFileLoad load = loadDialogFile(path);
//     if (!load.succeeded()) {
//         // show load.errorMessage(), titled dialogFileMessageTitle()
//         return;
//     }
//     if (const std::optional<FormSettings> form = applyDialogRecords(design, load.value()))
//         ...; // caption, place and size of the design surface
//
// See DialogRecordApplier.h for the second step.

#include "core/FileLoad.h"
#include "core/ProgramInfo.h"
#include "core/TwipScale.h"
#include "dlgfile/ControlRecord.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>

namespace vantrel {

// Every record of a dialog file, in file order, or one message for the user.
// A failed load has no records, so nothing can be made from a file that
// cannot be loaded as a whole.
using DialogFileLoad = FileLoad<QList<ControlRecord>>;

// Reads the whole file and all its records. Fails, with a message naming the
// file and the fault, when the file cannot be opened or read, holds no block
// or more than 100, or has a block from which no control can be made (a
// missing key, a lone double quote for Text or Name, a number that is not a
// plain decimal or lies beyond geometryLimitTwips, a negative width or
// height, a form whose window would have no pixels or more than
// maxWindowPixels on a screen of the given scale). Numbers use the decimal
// point of the given locale, by default the user's regional settings; the
// screen is by default one of 15 twips per pixel (96 DPI).
DialogFileLoad loadDialogFile(const QString &path, const QLocale &locale = QLocale::system(),
                              const TwipScale &screen = {});

// The same for a file's bytes already in memory; fileName is only used in
// the message.
DialogFileLoad readDialogFile(const QByteArray &bytes, const QString &fileName,
                              const QLocale &locale = QLocale::system(), const TwipScale &screen = {});

// Title of the message box that shows a failed load.
inline QString dialogFileMessageTitle() { return ProgramInfo::titleWith(QStringLiteral(" - Open")); }

} // namespace vantrel
