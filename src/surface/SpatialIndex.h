#pragma once

#include "core/Design.h"
#include "core/SlotMarks.h"
#include "core/TwipScale.h"

#include <QRect>
#include <QSize>
#include <array>
#include <optional>
#include <vector>

namespace vantrel {

// Where the visible controls stand on the surface, in pixels: the surface cut
// into square cells, each listing the visible controls that reach into it,
// bottom of the stacking order first. What shows at a point or within a
// rectangle is found from the cells there, so it costs what that area holds,
// not what the design holds. Controls beyond the cells' area are kept in the
// cells along its edge. The index follows the design's changes control by
// control, and is built anew, when next needed, after a change of much of it.
// A change that moves every control by one offset (an arrow key or the drag
// of a whole selection, and their undo) only moves the cells with them.
class SpatialIndex {
public:
    explicit SpatialIndex(const Design &design);

    void setScale(const TwipScale &scale);
    // The pixels the cells cover from the top-left corner: at least this much.
    void coverAtLeast(const QSize &size);
    // Everything may have changed: built anew when next needed.
    void invalidate();
    bool isBuilt() const { return m_built; }
    // Builds the cells now, if they are to be built: for a moment when
    // nothing waits, so that the next press finds them ready.
    void prepare() { ensureBuilt(); }
    // Follows controls that moved, changed their look, were shown or hidden,
    // moved in the stacking order, or were taken out of their pool.
    void update(const ControlChanges &changes);
    // After the last update: the pixels by which every indexed control moved,
    // when all of them moved by exactly that much and nothing else changed
    // where they stand (no control shown, hidden, reordered or resized), so
    // that the surface is the one before, moved. Nothing after any other update.
    std::optional<QPoint> lastShift() const { return m_lastShift; }

    // The pixels a visible control covers, as indexed; an empty rect for a
    // control that is not visible.
    QRect rectOf(ControlRef ref);
    // The topmost visible control whose pixels hold the point.
    std::optional<ControlRef> topmostAt(const QPoint &pixel);
    // The visible controls that meet a rectangle, topmost first.
    std::vector<ControlRef> meeting(const QRect &area);

    struct Shown;
    // The visible controls that meet a rectangle and whose slot is marked,
    // in no particular order, with their pixels: the selected controls
    // whose frames a repaint reaches.
    std::vector<Shown> markedMeeting(const QRect &area, const SlotMarks &wanted);
    // Only the pixels of those controls but the one excepted, into a list the caller
    // keeps: a repaint of a selection of a whole large design fills a list
    // it already has room for, rather than making two new ones.
    void markedPixelsMeeting(const QRect &area, const SlotMarks &wanted, std::optional<ControlRef> except, std::vector<QRect> &pixels);

    // What painting an area takes: the controls of
    // which some pixel shows there, bottom first, with their pixels (any other
    // control is wholly covered there, as controls are opaque), and the parts
    // of the area that may show the bare surface. A part of the window
    // beyond the cells' area is found by walking down the stacking order.
    struct Shown {
        ControlRef ref;
        QRect pixels;
        friend bool operator==(const Shown &, const Shown &) = default;
    };
    struct Cover {
        std::vector<Shown> shown;
        std::vector<QRect> bare;
    };
    Cover coverOf(const QRect &area);

private:
    using Entry = quint32; // a control's slot
    static constexpr int cellSide = 64; // pixels: a row of a cell fits one 64-bit word
    using CellRows = std::array<quint64, cellSide>;

    // The union of the pixels of some controls within a cell, one bit a pixel.
    struct Union {
        CellRows rows;
        int top = 0; // the rows that have bits
        int bottom = -1;
    };
    // Where any of a cell's controls may reach within it: its rows, and the
    // columns of each row it may cover (at least those, perhaps more). A
    // walk that finds every pixel still open outside it stops, as nothing
    // further down can show there: a row of controls (Align Tops on a whole
    // design) leaves most of the rows of its cells bare, which would
    // otherwise take a walk to the bottom.
    struct Reach {
        int top = 0;
        int bottom = -1;
        quint64 columns = 0;
        bool known = false;
    };
    // A cell's entries, bottom of the stacking order first. They count in
    // chunks of a fixed number, and each chunk keeps, once a walk down the
    // cell has needed it, the union of its controls' pixels: a walk passes a
    // chunk whose union is covered already without looking at its entries,
    // so a cell under a stack of many thousand controls costs little more
    // than one under a few.
    struct Cell {
        std::vector<Entry> entries;
        std::vector<qint32> unions; // by chunk: its union in m_unions, or -1 when not known
        Reach reach;
    };
    struct CellRange {
        int left, top, right, bottom;
    };

    struct Placed {
        Entry entry;
        CellRange cells;
    };

    template <typename Visit>
    void forEachMarkedMeeting(const QRect &area, const SlotMarks &wanted, Visit &&visit);
    void ensureBuilt();
    void build();
    CellRange cellsOf(const QRect &pixels) const;
    QRect cellRect(int column, int row) const;
    size_t cellAt(int column, int row) const;
    QRect visiblePixelsOf(ControlRef ref) const;
    const QRect &indexed(Entry entry) const;
    QRect &indexedToWrite(Entry entry);
    QRect &placedToWrite(Entry entry);
    qsizetype stackingPositionOf(Entry entry) const;
    size_t placeFor(const std::vector<Entry> &entries, qsizetype position) const;
    void insert(Entry entry, const QRect &pixels, qsizetype &bytesMoved);
    void remove(Entry entry, qsizetype &bytesMoved);
    template <typename RefOf>
    bool reindex(size_t count, RefOf &&refOf, qsizetype budget);
    void forgetUnionsFrom(Cell &cell, size_t entry);
    const Union &unionOf(Cell &cell, size_t chunk, const QRect &cellRect);
    const Reach &reachOf(Cell &cell, const QRect &cellRect) const;
    static void widenReach(Reach &reach, const QRect &pixels, const QRect &cellRect);
    void coverCell(int column, int row, const QRect &area, Cover &cover);
    Cover coverByWalking(const QRect &area) const;
    bool followShift(const ControlChanges &changes);
    CellRange listedCells(const QRect &placed) const;
    QRect toIndex(const QRect &pixels) const { return pixels.translated(-m_origin); }
    QRect toWindow(const QRect &pixels) const { return pixels.translated(m_origin); }
    bool markOnce(Entry entry) { return m_marks.mark(entry); }
    void unmark(Entry entry) { m_marks.unmark(entry); }

    const Design &m_design;
    TwipScale m_scale;
    QSize m_extent;
    bool m_built = false;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<Cell> m_cells; // row by row
    // Inside, the cells and the pixels they hold stand where they stood on
    // the window when built: the window's pixel of their (0, 0) is m_origin,
    // which a move of everything by one offset moves, leaving the rest.
    QPoint m_origin;
    std::array<std::vector<QRect>, controlKindCount> m_rects; // by kind and index; empty for controls not indexed
    // Where each control stood when it was put in its cells: the cells that
    // list it are those of these pixels and a pixel around them, so that it
    // stays in the right cells when a move rounds it a pixel away from the
    // others.
    std::array<std::vector<QRect>, controlKindCount> m_placedRects; // by kind and index
    qsizetype m_indexedCount = 0;       // controls whose pixels are in m_rects
    quint64 m_stackingSeen = 0;         // the design's stacking changes the cells are in order with
    std::vector<quint8> m_unionsStale;  // by cell, during a move of everything
    std::vector<Placed> m_placed; // a build's visible controls in stacking order; kept for its room
    std::vector<Union> m_unions; // of chunks, wherever a walk has needed one
    std::vector<qint32> m_freeUnions; // places in m_unions that no chunk holds
    std::optional<QPoint> m_lastShift;
    SlotMarks m_marks{size_t(Design::slotCount)}; // taken by the query that runs
};

} // namespace vantrel
