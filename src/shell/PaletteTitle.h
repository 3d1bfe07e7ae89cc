#pragma once

class QWidget;

namespace vantrel {

class Document;

// Once the design has a file, the window's title names it, marks unsaved
// changes and then names the program: "My Design.vwd* — Vantrel Window
// Designer". Without a file (a fresh start, a dialog file) the title is the
// program's name alone, as it has always been. Message boxes and the
// wizard's steps take their titles from the program's name, never from this.
void showFileInTitle(QWidget *window, const Document &document);

} // namespace vantrel
