#include "shell/ControlListWindow.h"

#include "document/Document.h"
#include "shell/ControlListModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyleOptionHeader>
#include <algorithm>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace vantrel {

namespace {

// The list's column headers, drawn as Qt draws a table's headers, bold and
// pressed where the selection reaches and covers a column, but without
// Qt's way of finding a wholly selected column: at each paint it asks the
// selection model about every row, twice per column, which at a full
// design cost more than the rest of Select All. Qt's header is given a
// selection of its own that stays empty, and the view's selection is read
// here: a column is wholly selected when the selected ranges that cross it,
// joined, cover every row, a walk over the ranges made once per change.
class ControlListHeader : public QHeaderView {
public:
    explicit ControlListHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
    {
        // As the table's own header.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    void setModel(QAbstractItemModel *model) override
    {
        QHeaderView::setModel(model);
        if (model) {
            // Rows that come or go change what a column needs to be whole.
            connect(model, &QAbstractItemModel::modelReset, this, [this] { forget(); });
            connect(model, &QAbstractItemModel::layoutChanged, this, [this] { forget(); });
            connect(model, &QAbstractItemModel::rowsInserted, this, [this] { forget(); });
            connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { forget(); });
        }
        forget();
    }

    void setSelectionModel(QItemSelectionModel *viewSelection) override
    {
        if (m_viewSelection)
            disconnect(m_viewSelection, nullptr, this, nullptr);
        m_viewSelection = viewSelection;
        forget();
        if (!viewSelection)
            return;
        for (auto changed : {&QItemSelectionModel::currentChanged, &QItemSelectionModel::currentColumnChanged})
            connect(viewSelection, changed, this, [this] { viewport()->update(); });
        connect(viewSelection, &QItemSelectionModel::selectionChanged, this, [this] {
            forget();
            viewport()->update();
        });
        // The old one goes only once Qt's header has let go of it.
        QItemSelectionModel *old =
            std::exchange(m_emptySelection, new QItemSelectionModel(viewSelection->model(), this));
        QHeaderView::setSelectionModel(m_emptySelection);
        delete old;
    }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        if (!m_viewSelection)
            return;
        // A pressed section shows pressed alone, as in Qt's own header.
        if (sectionsClickable() && !(option->state & QStyle::State_Sunken)) {
            if (crossesSelection(logicalIndex))
                option->state |= QStyle::State_On;
            if (whollySelected(logicalIndex))
                option->state |= QStyle::State_Sunken;
        }
        const int visual = visualIndex(logicalIndex);
        const bool previous = whollySelected(this->logicalIndex(visual - 1));
        const bool next = whollySelected(this->logicalIndex(visual + 1));
        if (previous && next)
            option->selectedPosition = QStyleOptionHeader::NextAndPreviousAreSelected;
        else if (previous)
            option->selectedPosition = QStyleOptionHeader::PreviousIsSelected;
        else if (next)
            option->selectedPosition = QStyleOptionHeader::NextIsSelected;
        else
            option->selectedPosition = QStyleOptionHeader::NotAdjacent;
    }

private:
    struct ColumnState {
        bool known = false, crosses = false, whole = false;
    };

    void forget() { m_columns.clear(); }

    const ColumnState &stateOf(int column) const
    {
        if (size_t(column) >= m_columns.size())
            m_columns.resize(size_t(column) + 1);
        ColumnState &state = m_columns[size_t(column)];
        if (state.known)
            return state;
        state.known = true;
        const QAbstractItemModel *m = model();
        const int rows = m ? m->rowCount(rootIndex()) : 0;
        std::vector<std::pair<int, int>> spans;
        for (const QItemSelectionRange &range : m_viewSelection->selection()) {
            if (range.parent() != rootIndex() || column < range.left() || column > range.right())
                continue;
            spans.emplace_back(range.top(), range.bottom());
        }
        // Every row of the list can be selected, so a selected cell is a
        // selectable one.
        state.crosses = !spans.empty();
        std::sort(spans.begin(), spans.end());
        int covered = 0; // rows 0 .. covered - 1 are selected
        for (const auto &[top, bottom] : spans) {
            if (top > covered)
                break;
            covered = std::max(covered, bottom + 1);
        }
        state.whole = rows > 0 && covered >= rows;
        return state;
    }

    bool crossesSelection(int column) const { return column >= 0 && stateOf(column).crosses; }
    bool whollySelected(int column) const { return column >= 0 && stateOf(column).whole; }

    QItemSelectionModel *m_viewSelection = nullptr;
    QItemSelectionModel *m_emptySelection = nullptr;
    mutable std::vector<ColumnState> m_columns;
};

} // namespace

ControlListWindow::ControlListWindow(Document &document, std::function<void(ControlRef)> editText, QWidget *owner)
    : ToolWindow(QStringLiteral("controlListWindow"), QStringLiteral("Control List"), owner),
      m_document(document), m_editText(std::move(editText))
{
    m_model = new ControlListModel(document, this);
    m_view = new QTableView(this);
    m_view->setHorizontalHeader(new ControlListHeader(m_view));
    m_view->setObjectName(QStringLiteral("controlList"));
    m_view->setAccessibleName(QStringLiteral("Controls, front first"));
    // A table rather than a tree: it keeps nothing per row, and Select All
    // is one range, however many rows there are.
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 4);
    m_view->setShowGrid(false);
    m_view->setWordWrap(false);
    m_view->setTabKeyNavigation(false);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setDragDropMode(QAbstractItemView::InternalMove);
    m_view->setDefaultDropAction(Qt::MoveAction);
    m_view->setDragDropOverwriteMode(false);
    m_view->setModel(m_model);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    resize(300, 400);

    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ControlListWindow::pushSelectionToDocument);
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            m_editText(m_model->refAt(index.row()));
    });
    connect(&m_document, &Document::selectionChanged, this, &ControlListWindow::followDocumentSelection);
    // A reset empties the view's selection; the document's stays as it is.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_following = true; });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_following = false;
        followDocumentSelection();
    });
    connect(&m_document, &Document::designModeChanged, this, &ControlListWindow::followDesignMode);
    followDesignMode(m_document.designMode());
    followDocumentSelection();
}

void ControlListWindow::followDesignMode(bool on)
{
    // Out of Design Mode a press selects nothing on the surface, nor here;
    // the list still shows what is selected.
    m_view->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::NoSelection);
}

void ControlListWindow::pushSelectionToDocument()
{
    if (m_following)
        return;
    std::vector<ControlRef> refs;
    const QItemSelection selection = m_view->selectionModel()->selection();
    qsizetype rows = 0;
    for (const QItemSelectionRange &range : selection)
        rows += range.height();
    refs.reserve(size_t(rows));
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            refs.push_back(m_model->refAt(row));
    }
    m_pushing = true;
    if (refs.empty()) {
        m_document.clearSelection();
    } else {
        const QModelIndex current = m_view->selectionModel()->currentIndex();
        ControlRef framed = refs.back();
        if (current.isValid() && m_view->selectionModel()->isRowSelected(current.row(), QModelIndex()))
            framed = m_model->refAt(current.row());
        m_document.selectOnlyThese(refs, framed);
    }
    m_pushing = false;
}

void ControlListWindow::followDocumentSelection()
{
    // A hidden list catches up when it shows.
    if (!isVisible()) {
        m_selectionStale = true;
        return;
    }
    m_selectionStale = false;
    const std::optional<ControlRef> framed = m_document.selection().framed();
    const int framedRow = framed ? m_model->rowOf(*framed) : -1;
    if (!m_pushing) {
        m_following = true;
        m_view->selectionModel()->select(rowRanges(), QItemSelectionModel::ClearAndSelect);
        if (framedRow >= 0)
            m_view->selectionModel()->setCurrentIndex(m_model->index(framedRow, 0), QItemSelectionModel::NoUpdate);
        m_following = false;
    }
    if (framedRow >= 0)
        m_view->scrollTo(m_model->index(framedRow, 0));
}

QItemSelection ControlListWindow::rowRanges() const
{
    const std::vector<ControlRef> &selected = m_document.selection().controls();
    const int count = m_model->rowCount();
    std::vector<int> rows;
    // A few rows are sorted; many are marked, which keeps a selection of
    // every control linear.
    if (selected.size() * 16 < size_t(count)) {
        rows.reserve(selected.size());
        for (const ControlRef &ref : selected)
            if (const int row = m_model->rowOf(ref); row >= 0)
                rows.push_back(row);
        std::sort(rows.begin(), rows.end());
    } else {
        std::vector<char> marked(size_t(count), 0);
        for (const ControlRef &ref : selected)
            if (const int row = m_model->rowOf(ref); row >= 0)
                marked[size_t(row)] = 1;
        for (int row = 0; row < count; ++row)
            if (marked[size_t(row)])
                rows.push_back(row);
    }
    QItemSelection selection;
    const int lastColumn = ControlListModel::ColumnCount - 1;
    for (size_t i = 0; i < rows.size();) {
        size_t end = i + 1;
        while (end < rows.size() && rows[end] <= rows[end - 1] + 1)
            ++end;
        selection.append(QItemSelectionRange(m_model->index(rows[i], 0), m_model->index(rows[end - 1], lastColumn)));
        i = end;
    }
    return selection;
}

void ControlListWindow::showEvent(QShowEvent *event)
{
    ToolWindow::showEvent(event);
    if (m_selectionStale)
        followDocumentSelection();
}

bool ControlListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() != Qt::NoModifier)
            return false;
        if (key->key() == Qt::Key_Delete) {
            m_document.deleteSelection();
            return true;
        }
        if (key->key() == Qt::Key_F2) {
            const QModelIndex current = m_view->currentIndex();
            if (current.isValid())
                m_editText(m_model->refAt(current.row()));
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

} // namespace vantrel
