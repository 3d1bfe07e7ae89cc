#include "widgets/InPlaceQuestion.h"

#include "widgets/Prompts.h"

#include <QDir>

namespace vantrel {

bool mayWriteInPlace(Prompts &prompts, QWidget *parent, const QString &path, const QString &reason,
                     const QString &title)
{
    // A user who may write the file but not its folder is usually better
    // served by writing it than by losing the work; but the usual safety
    // of a new file renamed over the old one is gone, and the user decides.
    const QString question =
        QStringLiteral("%1: %2, so the file cannot be replaced by a new one.\r\n"
                       "Write over the file in place instead? Writing in place is not atomic: if it fails "
                       "partway, the file is left incomplete and its earlier content is lost.")
            .arg(QDir::toNativeSeparators(path), reason);
    return prompts.messageBox(parent, question, title, Prompts::Icon::Question, Prompts::Buttons::YesNo) ==
           Prompts::Answer::Yes;
}

} // namespace vantrel
