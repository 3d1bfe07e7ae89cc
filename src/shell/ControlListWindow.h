#pragma once

#include "core/DesignControl.h"
#include "shell/ToolWindow.h"

#include <functional>

class QItemSelection;
class QTableView;

namespace vantrel {

class ControlListModel;
class Document;

// View > Control List: every control, including those hidden under others,
// front first. Its selection is the surface's: selecting rows selects the
// controls, and the rows follow what the surface selects.
class ControlListWindow : public ToolWindow {
    Q_OBJECT
public:
    // editText: what Text does for one control (a new caption, or the
    // refusal for text boxes), asked for by double-click and F2.
    ControlListWindow(Document &document, std::function<void(ControlRef)> editText, QWidget *owner);

    QTableView *view() const { return m_view; }
    ControlListModel *model() const { return m_model; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void pushSelectionToDocument();
    void followDocumentSelection();
    void followDesignMode(bool on);
    // The rows of the document's selection, in as few ranges as they make.
    QItemSelection rowRanges() const;

    Document &m_document;
    std::function<void(ControlRef)> m_editText;
    ControlListModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    bool m_following = false; // the view's selection is being set from the document
    bool m_pushing = false;   // the document's selection is being set from the view
    bool m_selectionStale = false; // hidden while the selection changed
};

} // namespace vantrel
