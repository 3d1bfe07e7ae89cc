/*
 * Presents the design's visible controls as a two-column table model, with the front of the
 * stacking order in row 0, and turns dragging rows into restacking. rebuild derives each control
 * slot's row and, only when some control is hidden, each row's stacking position. refAt and data
 * go through that index on every call and read the control from the design. followChanges chooses
 * between a full reset and a dataChanged over the touched rows. Dragged rows travel as kind and
 * index pairs that dropMimeData decodes and hands to moveRows.
 */
#include "shell/ControlListModel.h"

#include "document/Document.h"
#include "shell/PropertyValues.h"
#include "shell/ToolbarPictures.h"
#include "xmlfile/InterfaceXml.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <algorithm>

namespace vantrel {

namespace {

QString pictureKey(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label: return QStringLiteral("label");
    case ControlKind::TextBox: return QStringLiteral("text");
    case ControlKind::EditBox: return QStringLiteral("edit");
    case ControlKind::CheckBox: return QStringLiteral("check");
    case ControlKind::OptionButton: return QStringLiteral("option");
    case ControlKind::Button: return QStringLiteral("button");
    }
    return QString();
}

const QIcon &kindIcon(ControlKind kind)
{
    // Built once, on the first call, with one icon per kind slot, then reused for every row.
    static const std::array<QIcon, controlKindCount> icons = [] {
        std::array<QIcon, controlKindCount> made;
        for (ControlKind k : allControlKinds)
            made[kindSlot(k)] = QIcon(toolbarPicture(pictureKey(k)));
        return made;
    }();
    return icons[kindSlot(kind)];
}

} // namespace

ControlListModel::ControlListModel(Document &document, QObject *parent)
    : QAbstractTableModel(parent), m_document(document), m_rowOfSlot(Design::slotCount, -1)
{
    connect(&m_document, &Document::controlsChanged, this, &ControlListModel::followChanges);
    // A replaced state may differ in everything, so the model resets instead of comparing changes
    // as followChanges does.
    connect(&m_document, &Document::stateReplaced, this, [this] {
        beginResetModel();
        rebuild();
        endResetModel();
    });
    rebuild();
}

void ControlListModel::rebuild()
{
    const Design &design = m_document.design();
    const std::vector<ControlRef> &stacking = design.stacking();
    for (qint32 &row : m_rowOfSlot)
        row = -1;
    m_positions.clear();
    m_stackingSize = stacking.size();
    int listed = 0;
    for (const ControlRef &ref : stacking)
        listed += design.control(ref).visible ? 1 : 0;
    m_count = listed;
    m_everyControlListed = size_t(listed) == stacking.size();
    if (!m_everyControlListed)
        m_positions.reserve(size_t(listed));
    // Stacking runs bottom first and rows run front first, so rows count down. Stacking A, B, C,
    // all visible, gives C row 0, B row 1, A row 2.
    int row = listed;
    for (size_t i = 0; i < stacking.size(); ++i) {
        if (!design.control(stacking[i]).visible)
            continue;
        m_rowOfSlot[size_t(Design::slotOf(stacking[i]))] = --row;
        // With a hidden control, say stacking A, H, C, m_positions becomes 0, 2, and row 0 maps
        // back through entry 1 to C.
        if (!m_everyControlListed)
            m_positions.push_back(qint32(i));
    }
}

void ControlListModel::followChanges(const ControlChanges &changes)
{
    const Design &design = m_document.design();
    bool structural = design.stacking().size() != m_stackingSize;
    int first = m_count, last = -1;
    for (size_t i = 0; i < changes.size() && !structural; ++i) {
        const ControlRef ref = changes[i].ref;
        const int row = m_rowOfSlot[size_t(Design::slotOf(ref))];
        const bool listed = design.exists(ref) && design.control(ref).visible;
        // A control that came or went, or changed places in the stacking order.
        if ((row >= 0) != listed || (listed && stackingPositionOfRow(row) != design.stackingPosition(ref))) {
            structural = true;
            break;
        }
        // Rows of changed listed controls widen one range. Unchanged rows inside it are announced
        // too.
        if (row >= 0) {
            first = std::min(first, row);
            last = std::max(last, row);
        }
    }
    if (structural) {
        beginResetModel();
        rebuild();
        endResetModel();
    } else if (last >= 0) {
        emit dataChanged(index(first, 0), index(last, ColumnCount - 1), {Qt::DisplayRole, Qt::ToolTipRole});
    }
}

qsizetype ControlListModel::stackingPositionOfRow(int row) const
{
    // Reverses the countdown in rebuild: with 3 listed, row 0 is 2 from the bottom.
    const int fromBottom = m_count - 1 - row;
    return m_everyControlListed ? fromBottom : m_positions[size_t(fromBottom)];
}

ControlRef ControlListModel::refAt(int row) const
{
    return m_document.design().stacking()[size_t(stackingPositionOfRow(row))];
}

int ControlListModel::rowOf(ControlRef ref) const
{
    // Checked before slotOf, so an index outside 1 to maxIndex never reaches m_rowOfSlot; such
    // refs count as not listed.
    if (ref.index < 1 || ref.index > ControlPool::maxIndex)
        return -1;
    return m_rowOfSlot[size_t(Design::slotOf(ref))];
}

int ControlListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_count; }

int ControlListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ControlListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_count)
        return QVariant();
    const ControlRef ref = refAt(index.row());
    const DesignControl &c = m_document.design().control(ref);
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == IdColumn) {
            const QString id = exportIdOf(ref);
            // Controls without an export Id show their kind's display name and index in
            // parentheses.
            return id.isEmpty() ? QStringLiteral("(%1 %2)").arg(QLatin1String(kindInfo(ref.kind).displayName)).arg(ref.index)
                                : id;
        }
        return oneLine(c.words);
    case Qt::DecorationRole:
        if (index.column() == IdColumn)
            return kindIcon(ref.kind);
        return QVariant();
    case Qt::AccessibleDescriptionRole:
        if (index.column() == IdColumn)
            return QString::fromLatin1(kindInfo(ref.kind).displayName);
        return QVariant();
    default: return QVariant();
    }
}

QVariant ControlListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return section == IdColumn ? QStringLiteral("Id") : QStringLiteral("Caption or Text");
}

Qt::ItemFlags ControlListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QStringList ControlListModel::mimeTypes() const { return {QString::fromLatin1(rowsMimeType)}; }

QMimeData *ControlListModel::mimeData(const QModelIndexList &indexes) const
{
    std::vector<int> rows;
    for (const QModelIndex &i : indexes)
        rows.push_back(i.row());
    // A selected row arrives once per column, so sorting and removing duplicates leaves one entry
    // per row, top row first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (int row : rows) {
        const ControlRef ref = refAt(row);
        out << qint32(kindSlot(ref.kind)) << qint32(ref.index);
    }
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(rowsMimeType), bytes);
    return data;
}

bool ControlListModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int, int,
                                       const QModelIndex &) const
{
    return action == Qt::MoveAction && data && data->hasFormat(QString::fromLatin1(rowsMimeType));
}

bool ControlListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                    const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, 0, parent))
        return false;
    if (row < 0)
        row = parent.isValid() ? parent.row() : m_count;
    std::vector<ControlRef> moved;
    QDataStream in(data->data(QString::fromLatin1(rowsMimeType)));
    while (!in.atEnd()) {
        qint32 slot = -1, index = 0;
        in >> slot >> index;
        if (in.status() != QDataStream::Ok || slot < 0 || slot >= controlKindCount)
            return false;
        const ControlRef ref{allControlKinds[size_t(slot)], qint16(index)};
        if (rowOf(ref) < 0)
            return false; // from another design, or gone meanwhile
        moved.push_back(ref);
    }
    moveRows(moved, row);
    // The rows moved by restacking, not by removing them from where they were.
    return false;
}

void ControlListModel::moveRows(const std::vector<ControlRef> &moved, int row)
{
    if (moved.empty())
        return;
    const Design &design = m_document.design();
    const std::vector<ControlRef> &stacking = design.stacking();
    QSet<ControlRef> movedSet(moved.begin(), moved.end());
    // Front of the list is top of the stacking order: rows dropped before
    // row r go just above the control at r; past the last row, to the bottom.
    std::optional<ControlRef> below;
    // Moved controls at or after row are skipped, since they leave their places. The first other
    // control is the one the block lands above.
    for (int r = row; r < m_count; ++r) {
        const ControlRef ref = refAt(r);
        if (!movedSet.contains(ref)) {
            below = ref;
            break;
        }
    }
    std::vector<ControlRef> block; // bottom first, as they stood
    std::vector<ControlRef> rest;
    block.reserve(moved.size());
    rest.reserve(stacking.size());
    for (const ControlRef &ref : stacking)
        (movedSet.contains(ref) ? block : rest).push_back(ref);
    std::vector<ControlRef> order;
    order.reserve(stacking.size());
    // With nothing below, the block goes first in the bottom-first order, which is the bottom of
    // the stack.
    if (!below)
        order.insert(order.end(), block.begin(), block.end());
    for (const ControlRef &ref : rest) {
        order.push_back(ref);
        // Example: stacking A, B, C, D shows rows D, C, B, A. Moving D to row 3 gives below A and
        // order A, D, B, C, so the list reads C, B, D, A.
        if (below && ref == *below)
            order.insert(order.end(), block.begin(), block.end());
    }
    // The whole restack is one call to the document. Hidden controls stay in rest and keep their
    // order there.
    m_document.restack(std::move(order), block, QStringLiteral("Restack"));
}

} // namespace vantrel
