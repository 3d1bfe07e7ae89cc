#pragma once

#include <QString>

class QWidget;

namespace vantrel {

class Prompts;

// When only the file's folder stopped a write (it allows no new files, see
// FileWriteResult::inPlacePossible): asks whether to write the file in
// place, and says that this is not atomic. True when the user agrees.
// reason is the writer's, which names the folder.
bool mayWriteInPlace(Prompts &prompts, QWidget *parent, const QString &path, const QString &reason,
                     const QString &title);

} // namespace vantrel
