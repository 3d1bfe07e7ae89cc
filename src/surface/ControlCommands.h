#pragma once

#include "core/DesignControl.h"

#include <QPoint>
#include <QString>
#include <optional>
#include <Qt>

namespace vantrel {

class DesignSurface;
class Document;
class Prompts;

// What a press or release on a design control does: select it for the sizer,
// its context menu ("Text", "Delete") and the caption prompt.
class ControlCommands {
public:
    ControlCommands(Document &document, Prompts &prompts, DesignSurface &surface)
        : m_document(document), m_prompts(prompts), m_surface(surface)
    {
    }

    void press(ControlRef ref, Qt::MouseButton button);
    void release(ControlRef ref, Qt::MouseButton button);
    // The menu opens at the pointer, or at `at` (global pixels) when the
    // keyboard asked for it.
    void ControlContextMenu(ControlRef ctl, std::optional<QPoint> at = std::nullopt);
    // What "Text" of the context menu does for a control.
    void editText(ControlRef ctl);

    // Only labels, check boxes and buttons ask for a caption on a right release.
    static bool hasCaptionPrompt(ControlKind kind);

private:
    void askForText(ControlRef ctl, bool textBox, const QString &words);
    void remove(ControlRef ctl);

    Document &m_document;
    Prompts &m_prompts;
    DesignSurface &m_surface; // where its menu and questions show
};

} // namespace vantrel
