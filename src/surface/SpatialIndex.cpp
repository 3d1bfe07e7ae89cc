#include "surface/SpatialIndex.h"

#include "widgets/PixelMapping.h"

#include <algorithm>
#include <limits>

namespace vantrel {

namespace {

constexpr int cellShift = 6; // cells of 64 pixels
constexpr size_t chunkSize = 128;
// The cells' area grows by whole blocks of this many cells, so that a window
// resized a pixel at a time rarely has the index built anew.
constexpr int growthCells = 4;
// How many rectangles working out a union remembers having added, each in
// its own place by a hash: controls stacked where the add command put them
// repeat a few rectangles.
constexpr size_t unitedRecently = 16;

constexpr int slotsPerKind = ControlPool::maxIndex + 1;

// The cells reach this far left of and above the window, and as far beyond
// the area asked for: a move of everything by up to this much, in any
// direction, leaves the window within the cells as they stand.
constexpr int marginPixels = 4 << cellShift;
const QPoint builtOrigin(-marginPixels, -marginPixels);

// How many controls a move of everything may leave outside the cells that
// list them, to be taken out and put back one by one.
qsizetype mostShiftStragglers(qsizetype controls) { return controls / 256 + 64; }

ControlRef refOf(quint32 slot)
{
    return {static_cast<ControlKind>(slot / slotsPerKind), static_cast<qint16>(slot % slotsPerKind)};
}

quint32 slotOf(ControlRef ref) { return static_cast<quint32>(Design::slotOf(ref)); }

// The column (or row) of cells that holds a pixel coordinate. Right shifts
// round toward minus infinity, so pixels left of or above the cells' area
// land in the first column or row, as those beyond it in the last.
int cellOf(int pixel, int cells) { return std::min(std::max(pixel >> cellShift, 0), cells - 1); }

// The bits of columns from..to (0 to 63) of a cell's row.
quint64 columnBits(int from, int to)
{
    const quint64 upTo = to >= 63 ? ~quint64(0) : (quint64(1) << (to + 1)) - 1;
    return upTo & ~((quint64(1) << from) - 1);
}

// The part of r within a cell (or an area), in its own pixels; false when
// none. Written out rather than QRect's operator&, as walks do this most.
bool partInCell(const QRect &r, const QRect &cell, int &left, int &top, int &right, int &bottom)
{
    left = std::max(r.left(), cell.left()) - cell.left();
    right = std::min(r.right(), cell.right()) - cell.left();
    top = std::max(r.top(), cell.top()) - cell.top();
    bottom = std::min(r.bottom(), cell.bottom()) - cell.top();
    return left <= right && top <= bottom;
}

// Whether a rectangle of some pixels meets a non-empty area; written out
// rather than QRect::intersects, as a repaint of a large selection asks it
// of every selected control.
inline bool meets(const QRect &r, const QRect &area)
{
    return r.left() <= r.right() && r.top() <= r.bottom() && r.left() <= area.right() && area.left() <= r.right() &&
           r.top() <= area.bottom() && area.top() <= r.bottom();
}

int roundedUpToGrowth(int pixels)
{
    constexpr int block = growthCells << cellShift;
    return std::max(block, (pixels + block - 1) / block * block);
}

} // namespace

SpatialIndex::SpatialIndex(const Design &design) : m_design(design), m_origin(builtOrigin) {}

void SpatialIndex::setScale(const TwipScale &scale)
{
    m_scale = scale;
    invalidate();
}

void SpatialIndex::coverAtLeast(const QSize &size)
{
    if (size.width() <= m_extent.width() && size.height() <= m_extent.height())
        return;
    m_extent = QSize(roundedUpToGrowth(std::max(size.width(), m_extent.width())),
                     roundedUpToGrowth(std::max(size.height(), m_extent.height())));
    invalidate();
}

void SpatialIndex::invalidate()
{
    // The cells keep their room for the next build.
    m_built = false;
    m_origin = builtOrigin;
    m_lastShift.reset();
}

void SpatialIndex::ensureBuilt()
{
    if (!m_built)
        build();
}

inline QRect SpatialIndex::visiblePixelsOf(ControlRef ref) const
{
    if (!m_design.exists(ref))
        return QRect();
    const DesignControl &c = m_design.control(ref);
    return c.visible ? pixelRectOf(c, m_scale) : QRect();
}

inline SpatialIndex::CellRange SpatialIndex::cellsOf(const QRect &pixels) const
{
    return {cellOf(pixels.left(), m_columns), cellOf(pixels.top(), m_rows), cellOf(pixels.right(), m_columns),
            cellOf(pixels.bottom(), m_rows)};
}

QRect SpatialIndex::cellRect(int column, int row) const
{
    return QRect(column << cellShift, row << cellShift, cellSide, cellSide);
}

inline size_t SpatialIndex::cellAt(int column, int row) const
{
    return static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column);
}

inline const QRect &SpatialIndex::indexed(Entry entry) const
{
    static const QRect none;
    const std::vector<QRect> &rects = m_rects[entry / slotsPerKind];
    const size_t index = entry % slotsPerKind;
    return index < rects.size() ? rects[index] : none;
}

namespace {

// The entry's rect in one of the lists by kind and index, the list grown to
// hold it.
QRect &rectToWrite(std::array<std::vector<QRect>, controlKindCount> &byKind, size_t entry, size_t slotsPerKind)
{
    std::vector<QRect> &rects = byKind[entry / slotsPerKind];
    const size_t index = entry % slotsPerKind;
    if (index >= rects.size())
        rects.resize(index + 1);
    return rects[index];
}

} // namespace

QRect &SpatialIndex::indexedToWrite(Entry entry) { return rectToWrite(m_rects, entry, slotsPerKind); }

QRect &SpatialIndex::placedToWrite(Entry entry) { return rectToWrite(m_placedRects, entry, slotsPerKind); }

// A pixel around a control's place: a move of everything, which rounds each
// control to the nearest pixel on its own, takes none of them further from
// where the others take it than that.
inline SpatialIndex::CellRange SpatialIndex::listedCells(const QRect &placed) const
{
    return cellsOf(placed.adjusted(-1, -1, 1, 1));
}

qsizetype SpatialIndex::stackingPositionOf(Entry entry) const { return m_design.stackingPosition(refOf(entry)); }

void SpatialIndex::build()
{
    m_origin = builtOrigin;
    m_lastShift.reset();
    m_columns = std::max(1, (m_extent.width() + 2 * marginPixels + cellSide - 1) >> cellShift);
    m_rows = std::max(1, (m_extent.height() + 2 * marginPixels + cellSide - 1) >> cellShift);
    const size_t cellCount = static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows);
    // How many entries each cell takes, first as differences over a table
    // one column and one row larger than the cells: a control adds one to
    // all the cells it reaches with four additions, whatever its size.
    const size_t stride = static_cast<size_t>(m_columns) + 1;
    std::vector<qint64> counts(stride * (static_cast<size_t>(m_rows) + 1), 0);
    for (ControlKind kind : allControlKinds) {
        m_rects[kindSlot(kind)].assign(static_cast<size_t>(m_design.pool(kind).counter()) + 1, QRect());
        m_placedRects[kindSlot(kind)].resize(static_cast<size_t>(m_design.pool(kind).counter()) + 1);
    }
    // Each control's pixels are worked out once, in stacking order, and kept
    // with the cells they reach: filling the cells then reads them in a row
    // rather than looking each control up again.
    m_placed.clear();
    m_placed.reserve(m_design.stacking().size());
    for (const ControlRef &ref : m_design.stacking()) {
        const DesignControl &c = m_design.control(ref);
        if (!c.visible)
            continue;
        const QRect pixels = toIndex(pixelRectOf(c, m_scale));
        if (pixels.isEmpty())
            continue;
        const Entry entry = slotOf(ref);
        m_rects[kindSlot(ref.kind)][static_cast<size_t>(ref.index)] = pixels;
        m_placedRects[kindSlot(ref.kind)][static_cast<size_t>(ref.index)] = pixels;
        const CellRange cells = listedCells(pixels);
        m_placed.push_back({entry, cells});
        const size_t top = static_cast<size_t>(cells.top) * stride;
        const size_t below = static_cast<size_t>(cells.bottom + 1) * stride;
        ++counts[top + static_cast<size_t>(cells.left)];
        --counts[top + static_cast<size_t>(cells.right) + 1];
        --counts[below + static_cast<size_t>(cells.left)];
        ++counts[below + static_cast<size_t>(cells.right) + 1];
    }
    for (size_t row = 0; row < static_cast<size_t>(m_rows); ++row)
        for (size_t column = 1; column < static_cast<size_t>(m_columns); ++column)
            counts[row * stride + column] += counts[row * stride + column - 1];
    for (size_t row = 1; row < static_cast<size_t>(m_rows); ++row)
        for (size_t column = 0; column < static_cast<size_t>(m_columns); ++column)
            counts[row * stride + column] += counts[(row - 1) * stride + column];
    m_cells.resize(cellCount);
    m_unions.clear();
    m_freeUnions.clear();
    std::vector<Entry *> next(cellCount);
    for (size_t i = 0; i < cellCount; ++i) {
        Cell &cell = m_cells[i];
        const auto count = static_cast<size_t>(counts[(i / static_cast<size_t>(m_columns)) * stride +
                                                      i % static_cast<size_t>(m_columns)]);
        cell.entries.resize(count); // what it held is written over
        cell.unions.assign((count + chunkSize - 1) / chunkSize, -1);
        cell.reach.known = false;
        next[i] = cell.entries.data();
    }
    for (const Placed &placed : m_placed)
        for (int row = placed.cells.top; row <= placed.cells.bottom; ++row)
            for (int column = placed.cells.left; column <= placed.cells.right; ++column)
                *next[cellAt(column, row)]++ = placed.entry;
    m_indexedCount = static_cast<qsizetype>(m_placed.size());
    m_stackingSeen = m_design.stackingChanges();
    m_built = true;
}

// Where an entry of the given stacking position goes among a cell's
// entries: before the first one above it.
size_t SpatialIndex::placeFor(const std::vector<Entry> &entries, qsizetype position) const
{
    if (entries.empty() || stackingPositionOf(entries.back()) < position)
        return entries.size(); // on top of all: most often, as controls are added on top
    size_t low = 0;
    size_t high = entries.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (stackingPositionOf(entries[middle]) < position)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The chunks from the one that holds the given entry on have other entries
// now: their unions are to be worked out again.
void SpatialIndex::forgetUnionsFrom(Cell &cell, size_t entry)
{
    for (size_t chunk = entry / chunkSize; chunk < cell.unions.size(); ++chunk) {
        if (cell.unions[chunk] >= 0)
            m_freeUnions.push_back(cell.unions[chunk]);
        cell.unions[chunk] = -1;
    }
    cell.unions.resize((cell.entries.size() + chunkSize - 1) / chunkSize, -1);
}

void SpatialIndex::insert(Entry entry, const QRect &pixels, qsizetype &bytesMoved)
{
    const qsizetype position = stackingPositionOf(entry);
    placedToWrite(entry) = pixels;
    const CellRange cells = listedCells(pixels);
    for (int row = cells.top; row <= cells.bottom; ++row) {
        for (int column = cells.left; column <= cells.right; ++column) {
            Cell &cell = m_cells[cellAt(column, row)];
            const size_t at = placeFor(cell.entries, position);
            bytesMoved += static_cast<qsizetype>((cell.entries.size() - at) * sizeof(Entry));
            cell.entries.insert(cell.entries.begin() + static_cast<std::ptrdiff_t>(at), entry);
            forgetUnionsFrom(cell, at);
            widenReach(cell.reach, pixels, cellRect(column, row));
        }
    }
}

void SpatialIndex::remove(Entry entry, qsizetype &bytesMoved)
{
    const qsizetype position = stackingPositionOf(entry);
    const CellRange cells = listedCells(placedToWrite(entry));
    for (int row = cells.top; row <= cells.bottom; ++row) {
        for (int column = cells.left; column <= cells.right; ++column) {
            Cell &cell = m_cells[cellAt(column, row)];
            size_t at = placeFor(cell.entries, position);
            if (at >= cell.entries.size() || cell.entries[at] != entry) {
                // It moved in the stacking order, or left its pool, since it
                // was indexed: looked for from the top, where it most likely stands.
                const auto it = std::find(cell.entries.rbegin(), cell.entries.rend(), entry);
                if (it == cell.entries.rend())
                    continue;
                at = static_cast<size_t>(cell.entries.rend() - it - 1);
            }
            bytesMoved += static_cast<qsizetype>((cell.entries.size() - at) * sizeof(Entry));
            cell.entries.erase(cell.entries.begin() + static_cast<std::ptrdiff_t>(at));
            forgetUnionsFrom(cell, at);
        }
    }
}

void SpatialIndex::update(const ControlChanges &changes)
{
    m_lastShift.reset();
    if (!m_built)
        return; // built from the design as it is when next needed
    // Following a change costs more than placing a control in a build, and
    // moves the entries above it in its cells; past the work of a build,
    // building anew is cheaper.
    const qsizetype controls = static_cast<qsizetype>(m_design.stacking().size());
    if (static_cast<qsizetype>(changes.size()) > controls / 16 + 64) {
        if (!followShift(changes))
            invalidate();
        return;
    }
    const qsizetype budget = 16 * (controls + 4096);
    if (!reindex(changes.size(), [&](size_t i) { return changes[i].ref; }, budget)) {
        invalidate();
        return;
    }
    // Controls moved in the stacking order were among the changes, and are
    // in their new places now.
    m_stackingSeen = m_design.stackingChanges();
}

// The controls count of refOf gives, taken out of their cells and put back
// where they now show. All out first, then all in: the entries left then
// stand in stacking order, so each comes back in at its place. False, with
// the cells half followed, once more than budget bytes of entries moved.
template <typename RefOf>
bool SpatialIndex::reindex(size_t count, RefOf &&refOf, qsizetype budget)
{
    qsizetype bytesMoved = 0;
    for (size_t i = 0; i < count; ++i) {
        const Entry entry = slotOf(refOf(i));
        QRect &was = indexedToWrite(entry);
        if (!was.isEmpty()) {
            remove(entry, bytesMoved);
            was = QRect();
            --m_indexedCount;
        }
    }
    for (size_t i = 0; i < count; ++i) {
        const ControlRef ref = refOf(i);
        const Entry entry = slotOf(ref);
        QRect &now = indexedToWrite(entry);
        const QRect pixels = toIndex(visiblePixelsOf(ref));
        if (!pixels.isEmpty() && now.isEmpty()) {
            now = pixels;
            insert(entry, pixels, bytesMoved);
            ++m_indexedCount;
        }
        if (bytesMoved > budget)
            return false;
    }
    return true;
}

// A change of much of the design that moves every control by one offset
// (and perhaps shows, hides or changes a few): the cells move with the
// controls, and each control keeps its cells while its new pixels stay
// within them. False for any other change: the cells, perhaps half
// followed, are then to be built anew.
bool SpatialIndex::followShift(const ControlChanges &changes)
{
    // Cells whose controls stand in another order are built anew.
    if (m_design.stackingChanges() != m_stackingSeen)
        return false;
    // The offset as the first control that stays shown has it, from where
    // it was placed: every other control that moved by the same twips is
    // then at most a pixel away from where it was placed too, whatever
    // number of such moves came before.
    std::optional<QPoint> origin;
    for (const ControlChange &change : changes) {
        const Entry entry = slotOf(change.ref);
        if (indexed(entry).isEmpty())
            continue;
        const QRect now = visiblePixelsOf(change.ref);
        if (!now.isEmpty()) {
            origin = now.topLeft() - placedToWrite(entry).topLeft();
            break;
        }
    }
    if (!origin)
        return false;
    // The window has to stay within the cells, or a paint would walk the design.
    if (origin->x() > 0 || origin->y() > 0 || origin->x() + (m_columns << cellShift) < m_extent.width() ||
        origin->y() + (m_rows << cellShift) < m_extent.height())
        return false;
    const auto within = [](const CellRange &inner, const CellRange &outer) {
        return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
               inner.bottom <= outer.bottom;
    };
    std::vector<size_t> stragglers;
    const qsizetype mostStragglers = mostShiftStragglers(static_cast<qsizetype>(m_design.stacking().size()));
    qsizetype indexedAmong = 0;
    qsizetype changedInPlace = 0;
    // The unions of a cell's chunks hold where each control stood within the
    // cell: a control a pixel away from the others now changes them. Past a
    // few such controls, most cells have one, and all are forgotten.
    m_unionsStale.assign(m_cells.size(), 0);
    const qsizetype mostMarked = static_cast<qsizetype>(m_cells.size());
    // One pass, each control read once, that writes the new pixels as it
    // goes: when it turns out to be no such move, the caller has the cells
    // built anew, and what it wrote is forgotten with them.
    // The lists by kind hold every control a change can name that exists,
    // so the loop takes each one's places straight, without growing them.
    for (ControlKind kind : allControlKinds) {
        const size_t room = static_cast<size_t>(m_design.counter(kind)) + 1;
        for (auto *byKind : {&m_rects, &m_placedRects})
            if ((*byKind)[kindSlot(kind)].size() < room)
                (*byKind)[kindSlot(kind)].resize(room);
    }
    for (size_t i = 0; i < changes.size(); ++i) {
        const ControlRef ref = changes[i].ref;
        std::vector<QRect> &rects = m_rects[kindSlot(ref.kind)];
        const auto index = static_cast<size_t>(ref.index);
        // Beyond the lists: taken out of its pool, neither indexed nor shown.
        if (index >= rects.size())
            continue;
        QRect &was = rects[index];
        const QRect window = visiblePixelsOf(ref);
        if (was.isEmpty() && window.isEmpty())
            continue;
        if (!was.isEmpty())
            ++indexedAmong;
        const QRect now = window.translated(-*origin);
        const QRect &placed = m_placedRects[kindSlot(ref.kind)][index];
        // Within a pixel of where it was placed, as nearly every control
        // is, it is within the cells that list it.
        const bool nearPlaced = now.left() >= placed.left() - 1 && now.top() >= placed.top() - 1 &&
                                now.right() <= placed.right() + 1 && now.bottom() <= placed.bottom() + 1;
        if (was.isEmpty() || window.isEmpty() || (!nearPlaced && !within(cellsOf(now), listedCells(placed)))) {
            stragglers.push_back(i);
            // Past an eighth of the changes, stragglers as many as would take
            // them all past the most allowed tell a change of sizes rather
            // than a move: it is given up now rather than near the end.
            const auto seen = static_cast<qsizetype>(i) + 1;
            const auto straggling = static_cast<qsizetype>(stragglers.size());
            const auto all = static_cast<qsizetype>(changes.size());
            if (straggling > mostStragglers || (seen * 8 >= all && straggling * all > mostStragglers * seen))
                return false;
            continue;
        }
        if (now == was)
            continue;
        was = now;
        if (++changedInPlace > mostMarked)
            continue;
        const CellRange cells = listedCells(placed);
        for (int row = cells.top; row <= cells.bottom; ++row)
            for (int column = cells.left; column <= cells.right; ++column)
                m_unionsStale[cellAt(column, row)] = 1;
    }
    // A control left out of the changes stays where it is on the window,
    // and so moves within the cells unless they stay where they are.
    if (*origin != m_origin && indexedAmong != m_indexedCount)
        return false;
    if (stragglers.empty() && changedInPlace == 0 && indexedAmong == m_indexedCount)
        m_lastShift = *origin - m_origin;
    m_origin = *origin;
    const bool allStale = changedInPlace > mostMarked;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (allStale || m_unionsStale[i]) {
            forgetUnionsFrom(m_cells[i], 0);
            m_cells[i].reach.known = false;
        }
    }
    // The few others out of their cells and back in, as any change is followed.
    reindex(stragglers.size(), [&](size_t i) { return changes[stragglers[i]].ref; },
            std::numeric_limits<qsizetype>::max());
    return true;
}

QRect SpatialIndex::rectOf(ControlRef ref)
{
    ensureBuilt();
    const QRect &r = indexed(slotOf(ref));
    return r.isEmpty() ? r : toWindow(r);
}

std::optional<ControlRef> SpatialIndex::topmostAt(const QPoint &atWindow)
{
    ensureBuilt();
    const QPoint pixel = atWindow - m_origin;
    const std::vector<Entry> &entries = m_cells[cellAt(cellOf(pixel.x(), m_columns), cellOf(pixel.y(), m_rows))].entries;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (indexed(*it).contains(pixel))
            return refOf(*it);
    return std::nullopt;
}

template <typename Visit>
void SpatialIndex::forEachMarkedMeeting(const QRect &onWindow, const SlotMarks &wanted, Visit &&visit)
{
    if (onWindow.isEmpty())
        return;
    ensureBuilt();
    const QRect area = toIndex(onWindow);
    const CellRange cells = cellsOf(area);
    qsizetype candidates = 0;
    for (int row = cells.top; row <= cells.bottom; ++row)
        for (int column = cells.left; column <= cells.right; ++column)
            candidates += static_cast<qsizetype>(m_cells[cellAt(column, row)].entries.size());
    if (candidates >= static_cast<qsizetype>(m_design.stacking().size())) {
        // Most of the design: once over the marked controls is cheaper.
        wanted.forEachMarked([&](size_t slot) {
            const QRect &r = indexed(Entry(slot));
            if (meets(r, area))
                visit(Entry(slot), r);
        });
        return;
    }
    std::vector<Entry> seen;
    for (int row = cells.top; row <= cells.bottom; ++row)
        for (int column = cells.left; column <= cells.right; ++column)
            for (Entry entry : m_cells[cellAt(column, row)].entries)
                if (wanted.contains(entry) && meets(indexed(entry), area) && markOnce(entry)) {
                    seen.push_back(entry);
                    visit(entry, indexed(entry));
                }
    for (Entry entry : seen)
        unmark(entry);
}

std::vector<SpatialIndex::Shown> SpatialIndex::markedMeeting(const QRect &area, const SlotMarks &wanted)
{
    std::vector<Shown> found;
    forEachMarkedMeeting(area, wanted,
                         [&](Entry entry, const QRect &r) { found.push_back({refOf(entry), toWindow(r)}); });
    return found;
}

void SpatialIndex::markedPixelsMeeting(const QRect &area, const SlotMarks &wanted, std::optional<ControlRef> except,
                                       std::vector<QRect> &pixels)
{
    pixels.clear();
    const Entry skipped = except ? slotOf(*except) : ~Entry(0); // no slot is all ones
    forEachMarkedMeeting(area, wanted, [&](Entry entry, const QRect &r) {
        if (entry != skipped)
            pixels.push_back(toWindow(r));
    });
}

std::vector<ControlRef> SpatialIndex::meeting(const QRect &onWindow)
{
    ensureBuilt();
    std::vector<ControlRef> found;
    if (onWindow.isEmpty())
        return found;
    const QRect area = toIndex(onWindow);
    const CellRange cells = cellsOf(area);
    qsizetype candidates = 0;
    for (int row = cells.top; row <= cells.bottom; ++row)
        for (int column = cells.left; column <= cells.right; ++column)
            candidates += static_cast<qsizetype>(m_cells[cellAt(column, row)].entries.size());
    const std::vector<ControlRef> &stacking = m_design.stacking();
    if (candidates >= static_cast<qsizetype>(stacking.size())) {
        // Most of the design: one pass down the stacking order is cheaper.
        for (auto it = stacking.rbegin(); it != stacking.rend(); ++it)
            if (indexed(slotOf(*it)).intersects(area))
                found.push_back(*it);
        return found;
    }
    std::vector<std::pair<qsizetype, Entry>> hits;
    for (int row = cells.top; row <= cells.bottom; ++row)
        for (int column = cells.left; column <= cells.right; ++column)
            for (Entry entry : m_cells[cellAt(column, row)].entries)
                if (indexed(entry).intersects(area) && markOnce(entry))
                    hits.emplace_back(stackingPositionOf(entry), entry);
    std::sort(hits.begin(), hits.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    found.reserve(hits.size());
    for (const auto &hit : hits) {
        unmark(hit.second);
        found.push_back(refOf(hit.second));
    }
    return found;
}

const SpatialIndex::Union &SpatialIndex::unionOf(Cell &cell, size_t chunk, const QRect &cellRect)
{
    qint32 &place = cell.unions[chunk];
    if (place >= 0)
        return m_unions[static_cast<size_t>(place)];
    if (m_freeUnions.empty()) {
        place = static_cast<qint32>(m_unions.size());
        m_unions.emplace_back();
    } else {
        place = m_freeUnions.back();
        m_freeUnions.pop_back();
    }
    Union &united = m_unions[static_cast<size_t>(place)];
    united.rows.fill(0);
    united.top = cellSide;
    united.bottom = -1;
    // Most often a control of a kind stands where the one of that kind
    // before it does; failing that, where one a little further back does.
    std::array<QRect, allControlKinds.size()> lastOfKind;
    std::array<QRect, unitedRecently> recent;
    const size_t end = std::min(cell.entries.size(), (chunk + 1) * chunkSize);
    for (size_t i = chunk * chunkSize; i < end; ++i) {
        const Entry entry = cell.entries[i];
        const QRect &r = indexed(entry);
        QRect &last = lastOfKind[entry / slotsPerKind];
        if (last == r)
            continue;
        last = r;
        const auto hash = quint32(r.left()) * 7 + quint32(r.top()) * 3 + quint32(r.right()) * 5 + quint32(r.bottom());
        QRect &same = recent[hash % unitedRecently];
        if (same == r)
            continue;
        same = r;
        int left, top, right, bottom;
        if (!partInCell(r, cellRect, left, top, right, bottom))
            continue;
        const quint64 bits = columnBits(left, right);
        for (int y = top; y <= bottom; ++y)
            united.rows[static_cast<size_t>(y)] |= bits;
        united.top = std::min(united.top, top);
        united.bottom = std::max(united.bottom, bottom);
    }
    return united;
}

// The reach only ever grows while it is known: a control taken out of the
// cell leaves it wider than it need be, which only lets a walk go further.
void SpatialIndex::widenReach(Reach &reach, const QRect &pixels, const QRect &cellRect)
{
    int left, top, right, bottom;
    if (!reach.known || !partInCell(pixels, cellRect, left, top, right, bottom))
        return;
    reach.top = std::min(reach.top, top);
    reach.bottom = std::max(reach.bottom, bottom);
    reach.columns |= columnBits(left, right);
}

const SpatialIndex::Reach &SpatialIndex::reachOf(Cell &cell, const QRect &cellRect) const
{
    Reach &reach = cell.reach;
    if (reach.known)
        return reach;
    reach = Reach();
    reach.top = cellSide;
    reach.known = true;
    // Controls stacked on one another, as the add command leaves them, are
    // taken once.
    const QRect *last = nullptr;
    for (const Entry entry : cell.entries) {
        const QRect &r = indexed(entry);
        if (last && *last == r)
            continue;
        last = &r;
        widenReach(reach, r, cellRect);
    }
    return reach;
}

void SpatialIndex::coverCell(int column, int row, const QRect &area, Cover &cover)
{
    const QRect whole = cellRect(column, row);
    int clipLeft, clipTop, clipRight, clipBottom;
    if (!partInCell(area, whole, clipLeft, clipTop, clipRight, clipBottom))
        return;
    const QRect clip = QRect(QPoint(clipLeft, clipTop), QPoint(clipRight, clipBottom)).translated(whole.topLeft());
    // One bit a pixel, set where something above covers it already; the
    // pixels of the cell outside the area count as covered from the start.
    CellRows covered;
    const quint64 outside = ~columnBits(clipLeft, clipRight);
    for (int y = clipTop; y <= clipBottom; ++y)
        covered[static_cast<size_t>(y)] = outside;
    int openRows = clipBottom - clipTop + 1;
    Cell &cell = m_cells[cellAt(column, row)];
    // Whether every pixel still open lies beyond the cell's controls; asked
    // only once a walk has gone some way down, as most stop near the top.
    constexpr size_t chunksBeforeReach = 4;
    const Reach *reach = nullptr;
    const auto restIsBare = [&] {
        if (!reach)
            reach = &reachOf(cell, whole);
        for (int y = std::max(clipTop, reach->top); y <= std::min(clipBottom, reach->bottom); ++y)
            if ((reach->columns & ~covered[static_cast<size_t>(y)]) != 0)
                return false;
        return true;
    };
    size_t walked = 0;
    for (size_t chunk = cell.unions.size(); chunk-- > 0 && openRows > 0;) {
        if (++walked > chunksBeforeReach && restIsBare())
            break;
        const Union &united = unionOf(cell, chunk, whole);
        bool hidden = true;
        for (int y = std::max(clipTop, united.top); hidden && y <= std::min(clipBottom, united.bottom); ++y)
            hidden = (united.rows[static_cast<size_t>(y)] & ~covered[static_cast<size_t>(y)]) == 0;
        if (hidden)
            continue; // every control of the chunk lies beneath those above it here
        const size_t begin = chunk * chunkSize;
        for (size_t i = std::min(cell.entries.size(), begin + chunkSize); i-- > begin && openRows > 0;) {
            const Entry entry = cell.entries[i];
            int left, top, right, bottom;
            if (!partInCell(indexed(entry), clip, left, top, right, bottom))
                continue;
            const quint64 bits = columnBits(left + clipLeft, right + clipLeft);
            bool shows = false;
            for (int y = top + clipTop; y <= bottom + clipTop; ++y) {
                quint64 &rowCovered = covered[static_cast<size_t>(y)];
                if ((rowCovered & bits) == bits)
                    continue;
                shows = true;
                rowCovered |= bits;
                if (rowCovered == ~quint64(0))
                    --openRows;
            }
            if (shows && markOnce(entry))
                cover.shown.push_back({refOf(entry), indexed(entry)});
        }
    }
    if (openRows == 0)
        return;
    // Bare cells next to each other in a row make one rectangle.
    if (!cover.bare.empty()) {
        QRect &last = cover.bare.back();
        if (last.top() == clip.top() && last.bottom() == clip.bottom() && last.right() + 1 == clip.left()) {
            last.setRight(clip.right());
            return;
        }
    }
    cover.bare.push_back(clip);
}

SpatialIndex::Cover SpatialIndex::coverOf(const QRect &onWindow)
{
    if (onWindow.isEmpty())
        return {};
    // The cells reach as far as a screen does from the top-left corner; a
    // part of a larger window beyond them is found by the walk. Before a
    // build m_origin is where the build puts it.
    const QSize cellsSize = m_built ? QSize(m_columns << cellShift, m_rows << cellShift)
                                    : m_extent + QSize(2 * marginPixels, 2 * marginPixels);
    const QRect area = toIndex(onWindow);
    if (!QRect(QPoint(0, 0), cellsSize).contains(area))
        return coverByWalking(onWindow);
    // The cells rather than a walk even right after an edit of much of the
    // design: the walk goes down to the bottom of the stacking order as soon
    // as a pixel stays bare, and costs as much as building the cells, which
    // the next action needs anyway; with the cells a cover stops in each
    // cell as soon as that cell is covered.
    ensureBuilt();
    Cover cover;
    const CellRange cells = cellsOf(area);
    for (int row = cells.top; row <= cells.bottom; ++row)
        for (int column = cells.left; column <= cells.right; ++column)
            coverCell(column, row, area, cover);
    std::vector<std::pair<qsizetype, Shown>> shown;
    shown.reserve(cover.shown.size());
    for (const Shown &s : cover.shown) {
        unmark(slotOf(s.ref));
        shown.emplace_back(m_design.stackingPosition(s.ref), s);
    }
    std::sort(shown.begin(), shown.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (size_t i = 0; i < shown.size(); ++i) {
        cover.shown[i] = shown[i].second;
        cover.shown[i].pixels.translate(m_origin);
    }
    for (QRect &bare : cover.bare)
        bare.translate(m_origin);
    return cover;
}

// Down the stacking order, with one bit for each pixel of the area, set
// where a control above covers it, and blocks of 64 x 64 pixels that count
// as covered once all their pixels are, to pass by quickly the many
// controls that lie beneath others; it stops where the whole area is covered.
SpatialIndex::Cover SpatialIndex::coverByWalking(const QRect &area) const
{
    const int words = (area.width() + 63) / 64;
    const int blockRows = (area.height() + 63) / 64;
    std::vector<quint64> covered(size_t(words) * size_t(area.height()), 0);
    if (const int tail = area.width() % 64) // the pixels past the area's right edge count as covered
        for (int y = 0; y < area.height(); ++y)
            covered[size_t(y) * size_t(words) + size_t(words - 1)] = ~((quint64(1) << tail) - 1);
    const auto rowsOfBlock = [&](int block) { return std::min(64, area.height() - 64 * block); };
    std::vector<int> fullRows(size_t(words) * size_t(blockRows), 0); // of each block
    int openBlocks = words * blockRows;
    // Controls stacked where the add command put them repeat a few places:
    // one within a place painted just before lies wholly beneath it.
    std::array<QRect, 8> recent;
    size_t next = 0;
    Cover cover;
    const std::vector<ControlRef> &stacking = m_design.stacking();
    for (auto it = stacking.rbegin(); it != stacking.rend() && openBlocks > 0; ++it) {
        const DesignControl &c = m_design.control(*it);
        if (!c.visible)
            continue;
        const QRect pixels = pixelRectOf(c, m_scale);
        int left, top, right, bottom;
        if (!partInCell(pixels, area, left, top, right, bottom))
            continue;
        const QRect r(QPoint(left, top), QPoint(right, bottom));
        // Written out rather than QRect::contains, as this is done most.
        if (std::any_of(recent.begin(), recent.end(), [&](const QRect &p) {
                return p.left() <= left && p.top() <= top && p.right() >= right && p.bottom() >= bottom;
            }))
            continue;
        const int firstWord = r.left() / 64;
        const int lastWord = r.right() / 64;
        bool blocksCovered = true;
        for (int b = r.top() / 64; blocksCovered && b <= r.bottom() / 64; ++b)
            for (int w = firstWord; blocksCovered && w <= lastWord; ++w)
                blocksCovered = fullRows[size_t(b) * size_t(words) + size_t(w)] == rowsOfBlock(b);
        if (blocksCovered)
            continue;
        bool shows = false;
        for (int w = firstWord; w <= lastWord; ++w) {
            const quint64 bits = columnBits(std::max(r.left(), 64 * w) - 64 * w, std::min(r.right(), 64 * w + 63) - 64 * w);
            for (int y = r.top(); y <= r.bottom(); ++y) {
                quint64 &word = covered[size_t(y) * size_t(words) + size_t(w)];
                if ((word & bits) == bits)
                    continue;
                shows = true;
                word |= bits;
                if (word == ~quint64(0) && ++fullRows[size_t(y / 64) * size_t(words) + size_t(w)] == rowsOfBlock(y / 64))
                    --openBlocks;
            }
        }
        if (shows) {
            cover.shown.push_back({*it, pixels});
            recent[next] = r;
            next = (next + 1) % recent.size();
        }
    }
    std::reverse(cover.shown.begin(), cover.shown.end());
    for (int b = 0; b < blockRows; ++b) {
        for (int w = 0; w < words; ++w) {
            if (fullRows[size_t(b) * size_t(words) + size_t(w)] == rowsOfBlock(b))
                continue;
            const QRect block = QRect(area.left() + 64 * w, area.top() + 64 * b, 64, 64) & area;
            if (!cover.bare.empty() && cover.bare.back().top() == block.top() &&
                cover.bare.back().right() + 1 == block.left())
                cover.bare.back().setRight(block.right());
            else
                cover.bare.push_back(block);
        }
    }
    return cover;
}

} // namespace vantrel
