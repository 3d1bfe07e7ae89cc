#pragma once

#include "core/Design.h"

#include <QAbstractTableModel>
#include <optional>
#include <vector>

namespace vantrel {

class Document;

// Every control that exists and shows, front of the stacking order first:
// its kind's picture and export Id, and its words on one line.
//
// Rows are read from the design when the view asks for them. The model keeps
// only where each row stands in the stacking order, and not even that while
// no control is deleted (row r is then the r-th from the top), so opening a
// full design copies no rows; the index is made again only when controls
// come, go or change places.
class ControlListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { IdColumn, WordsColumn, ColumnCount };
    static constexpr const char *rowsMimeType = "application/x-vantrel-list-rows";

    explicit ControlListModel(Document &document, QObject *parent = nullptr);

    ControlRef refAt(int row) const;
    // The row of a listed control, or -1.
    int rowOf(ControlRef ref) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Dragging rows up or down restacks them, as one undo step.
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    // The listed controls moved in front of the one at row (the bottom of the
    // list for row == rowCount()), keeping their order among themselves.
    void moveRows(const std::vector<ControlRef> &moved, int row);

private:
    void followChanges(const ControlChanges &changes);
    void rebuild();
    qsizetype stackingPositionOfRow(int row) const;

    Document &m_document;
    // Stacking positions of the listed controls, bottom first; empty while
    // every created control is listed.
    std::vector<qint32> m_positions;
    bool m_everyControlListed = true;
    int m_count = 0;
    size_t m_stackingSize = 0;
    std::vector<qint32> m_rowOfSlot; // by Design::slotOf, -1 for controls not listed
};

} // namespace vantrel
