#pragma once

// Reading design files (*.vwd), as DesignFileWriter.h writes them.
//
// A file is read as a whole or not at all: every fault is found before the
// document is handed out, so a design is never half loaded.
//
//     const FileLoad<DesignDocument> load = loadDesignFile(path);
//     if (!load.succeeded()) {
//         // show load.errorMessage()
//         return;
//     }
//     design.replaceState(load.value().state);

#include "core/FileLoad.h"
#include "core/TwipScale.h"
#include "core/DesignDocument.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace vantrel {

// Reads the whole file. Fails, with one message naming the file and the
// fault, when the file cannot be opened or read, is not JSON or not a design
// file, is of a newer version, lacks a field or has one of the wrong type,
// names an unknown kind, gives an index outside 1..32767 or above its
// counter, repeats an element or leaves one out below a counter, or gives a
// position or size that no window can show on the screen whose scale is
// given: less than one pixel, or more than 32767.
FileLoad<DesignDocument> loadDesignFile(const QString &path, const TwipScale &screen = {});

// The same for a file's bytes already in memory; fileName is only used in
// the message.
FileLoad<DesignDocument> readDesignFile(const QByteArray &bytes, const QString &fileName,
                                        const TwipScale &screen = {});

// The two ways readDesignFile reads a file's bytes, apart, for the tests
// that hold them to the same result. Quickly, straight from the text, for a
// file as this program writes it: nothing when the text is one it is not
// sure to read as QJsonDocument does, or when it finds a fault. Fully,
// through QJsonDocument, which words every fault.
//
// The quick reading takes a list of elements of at least secondThreadFrom
// bytes in two parts, one of them on a second thread, with the same result
// as reading it in one; the tests and the fuzzer choose a smaller size, so
// that small texts are read in two parts too.
constexpr qsizetype quickReadingSecondThreadFrom = qsizetype(1) << 20;
std::optional<DesignDocument> readDesignFileQuickly(const QByteArray &bytes, const TwipScale &screen = {},
                                                   qsizetype secondThreadFrom = quickReadingSecondThreadFrom);
FileLoad<DesignDocument> readDesignFileFully(const QByteArray &bytes, const QString &fileName,
                                             const TwipScale &screen = {});

// Control records as controlRecordsBytes writes them (the clipboard's
// form), read by the same element reader as a design file's elements: every
// record, or one message saying which record is wrong and why. Records carry
// the index they had, which must lie within 1..32767 and stand once per kind.
FileLoad<std::vector<DesignControl>> readControlRecords(const QByteArray &bytes);

} // namespace vantrel
