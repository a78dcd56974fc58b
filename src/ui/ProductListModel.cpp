/*
 * Feeds a grid from a short run of rows read by key, and keeps a cursor that may lie outside that
 * run. Cursor and scrolling methods read through pages_, decide from short reads whether an end of
 * the list was reached, and hand the result to setWindow, which finds the cursor again and tells
 * the views. Methods that change the cursor's row set cursor_ before that call and compare IDs
 * afterwards, so cursorMoved goes out once the window is in place. Counting runs beside this on
 * another connection, and generation_ tells its late answers from current ones.
 */
#include "ui/ProductListModel.h"

#include "core/DateText.h"
#include "core/NumberFormat.h"
#include "core/ZelmarError.h"
#include "data/ReadAside.h"

#include <QDate>

#include <algorithm>

namespace zelmar {

namespace {

QStringList fieldsOf(const QList<GridColumn>& columns)
{
    QStringList fields;
    for (const GridColumn& column : columns)
        fields << column.field;
    return fields;
}

// Decides both the number format and the right alignment. A value of another type, a null
// included, keeps the view's default alignment.
bool isNumber(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong;
}

} // namespace

// Members are initialised in the order the class declares them, so pages_ takes its field names
// from `columns` before columns_ moves the list away. Both keep the same order, which is why
// values[column] belongs to columns_[column].
ProductListModel::ProductListModel(Connection& connection, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), connection_(connection), pages_(connection, fieldsOf(columns)),
      columns_(std::move(columns))
{}

ProductListModel::~ProductListModel()
{
    ++generation_; // what the sampling still says is of no list
    // Hands a read still under way to stopping_, so that the clear on the next line waits for it
    // too, while the members its callback uses still exist.
    dropSampling();
    stopping_.clear(); // waits for their ends: they call back into the model
}

int ProductListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int ProductListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

// The row is checked here but the column is not: the caller must pass one of the model's own
// columns.
QString ProductListModel::displayText(int row, int column) const
{
    if (row < 0 || row >= int(rows_.size()))
        return QString();
    const QVariant& value = rows_[std::size_t(row)].values[column];
    if (value.isNull())
        return QString();
    const GridColumn& shown = columns_[column];
    if (isNumber(value))
        return formatNumber(shown.pattern.isEmpty() ? QStringLiteral("0.##########") : shown.pattern, value.toDouble());
    if (value.typeId() == QMetaType::QDate)
        return formatShortDate(value.toDate());
    return value.toString();
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return QVariant();
    if (role == Qt::DisplayRole)
        return displayText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && isNumber(rows_[std::size_t(index.row())].values[index.column()]))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QVariant ProductListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section < columns_.size())
        return columns_[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

std::optional<int> ProductListModel::currentId() const { return cursor_ ? std::optional(cursor_->id()) : std::nullopt; }

// Looks the name up among the columns the pages read. An unknown name gives the same null value as
// having no cursor.
QVariant ProductListModel::currentValue(const QString& column) const
{
    const int at = pages_.columnIndex(column);
    return cursor_ && at >= 0 ? cursor_->values[at] : QVariant();
}

// The window.

// The views are told of the rows the window gains or loses at its end and of the others as changed, not
// reset: a reset makes them lay out their headers and selection again.
void ProductListModel::setWindow(std::vector<ProductListRow> rows, bool atStart, bool atEnd)
{
    const int before = int(rows_.size());
    const int after = int(rows.size());
    // Raised before the first row signal, because views may react to rows going or coming by
    // changing their selection; listeners can ask following() to tell that from the operator's own
    // move.
    following_ = true;
    if (after < before) {
        // Only the size is settled here. Going from 40 rows to 25 announces the removal of rows 25
        // to 39, and the contents are replaced further down.
        beginRemoveRows(QModelIndex(), after, before - 1);
        rows_.resize(std::size_t(after));
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows(QModelIndex(), before, after - 1);
        // Copied, not moved: rows_ must have its announced size when endInsertRows runs, and the
        // whole of `rows` is still needed for the assignment below.
        rows_.insert(rows_.end(), rows.begin() + before, rows.end());
        endInsertRows();
    }
    rows_ = std::move(rows);
    atStart_ = atStart;
    atEnd_ = atEnd;
    // Comes before dataChanged so that a view repainting on that signal already reads the right
    // cursorRow().
    findCursorInWindow();
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, columnCount() - 1));
    following_ = false;
    emit windowMoved();
}

// Matches by ID, since the key may have changed with the order. A cursor found takes the values
// just read; one not found keeps its old row and key, from which moveBy can still go on.
void ProductListModel::findCursorInWindow()
{
    cursorRow_ = -1;
    if (!cursor_)
        return;
    for (std::size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row].id() == cursor_->id()) {
            cursorRow_ = int(row);
            cursor_ = rows_[row];
            return;
        }
}

void ProductListModel::readFirst()
{
    std::vector<ProductListRow> rows = pages_.after(std::nullopt, capacity());
    // Only a short read proves the end. With room for 40 rows, 39 read means the list is whole,
    // while exactly 40 leaves the end open until a later read comes back short.
    const bool whole = int(rows.size()) < capacity();
    cursor_ = rows.empty() ? std::nullopt : std::optional(rows.front());
    setWindow(std::move(rows), true, whole);
}

void ProductListModel::readLast()
{
    std::vector<ProductListRow> rows = pages_.before(std::nullopt, capacity());
    const bool whole = int(rows.size()) < capacity();
    cursor_ = rows.empty() ? std::nullopt : std::optional(rows.back());
    setWindow(std::move(rows), whole, true);
}

// Reads downward from the row first, then as many rows above as the position or a short lower part
// calls for, and cuts one window from the two. It returns false before touching the cursor or the
// window, so the caller can fall back.
bool ProductListModel::placeAround(const ProductListRow& row, int wanted)
{
    std::vector<ProductListRow> below = pages_.from(row.key, capacity());
    // The read starts at the key itself, so the row must come back first; another ID there means
    // the list no longer has it at this key.
    if (below.empty() || below.front().id() != row.id())
        return false;
    // Above the row: what puts it at its place, or what fills a window the rows after it do not.
    wanted = std::clamp(wanted, 0, capacity() - 1);
    const int asked = std::max(wanted, capacity() - int(below.size()));
    std::vector<ProductListRow> rows = asked > 0 ? pages_.before(row.key, asked) : std::vector<ProductListRow>{};
    const int above = int(rows.size());
    const bool nothingBefore = asked > 0 && above < asked;
    const bool nothingAfter = int(below.size()) < capacity();
    std::move(below.begin(), below.end(), std::back_inserter(rows));
    const int total = int(rows.size());
    // With room for 40 and `wanted` 10, a row in mid-list gets 10 rows above and 40 from itself
    // on: start is 0 and the last 10 are cut. With only 5 rows from itself on, 35 are read above,
    // the total is 40, and the row stands at 35 instead of 10.
    const int start = std::clamp(above - wanted, 0, std::max(0, total - capacity()));
    const int end = std::min(total, start + capacity());
    std::vector<ProductListRow> window(std::make_move_iterator(rows.begin() + start),
                                       std::make_move_iterator(rows.begin() + end));
    cursor_ = row;
    setWindow(std::move(window), nothingBefore && start == 0, nothingAfter && end == total);
    return true;
}

void ProductListModel::placeOrReadFirst(const std::optional<ProductListRow>& row, int wanted)
{
    if (!row || !placeAround(*row, wanted))
        readFirst();
}

// A window that fits fewer rows keeps the cursor's; one that fits more reads only the rows it lacks.
void ProductListModel::setVisibleRows(int rows)
{
    rows = std::max(2, rows);
    if (rows == visibleRows_)
        return;
    visibleRows_ = rows;
    const int held = int(rows_.size());
    if (held > rows) {
        // Shrinking from 40 rows to 20 with the cursor at row 30 starts at 11, which leaves the
        // cursor on the last row. With the cursor at row 5, or out of the window at -1, the start
        // is 0.
        const int start = std::clamp(cursorRow_ - rows + 1, 0, held - rows);
        std::vector<ProductListRow> window(rows_.begin() + start, rows_.begin() + start + rows);
        setWindow(std::move(window), atStart_ && start == 0, atEnd_ && start + rows == held);
        return;
    }
    // An empty window has no key to read on from, and one that touches both ends has nothing more
    // to gain.
    if (held == 0 || held == rows || (atStart_ && atEnd_))
        return;
    std::vector<ProductListRow> window = rows_;
    bool atEnd = atEnd_;
    bool atStart = atStart_;
    if (!atEnd) {
        std::vector<ProductListRow> more = pages_.after(window.back().key, rows - held);
        atEnd = int(more.size()) < rows - held;
        std::move(more.begin(), more.end(), std::back_inserter(window));
    }
    // Rows above are read only for the room the rows below did not fill, so a window that can grow
    // downward keeps its first row.
    if (int(window.size()) < rows && !atStart) {
        const int wanted = rows - int(window.size());
        std::vector<ProductListRow> above = pages_.before(window.front().key, wanted);
        atStart = int(above.size()) < wanted;
        window.insert(window.begin(), std::make_move_iterator(above.begin()), std::make_move_iterator(above.end()));
    }
    setWindow(std::move(window), atStart, atEnd);
}

void ProductListModel::startOnFirst(ProductOrder firstOf, ProductListQuery query)
{
    // A query without a name filter, set just long enough to read the first product in that order.
    // The real query follows with `always`, since the list must be read even if it equals this
    // one.
    pages_.setQuery({firstOf, std::nullopt});
    std::vector<ProductListRow> first = pages_.after(std::nullopt, 1);
    cursor_ = first.empty() ? std::nullopt : std::optional(first.front());
    // Makes setQuery ask for the top row of the window instead of the place the former cursor had.
    cursorRow_ = -1;
    setQuery(std::move(query), true);
}

void ProductListModel::setQuery(ProductListQuery query, bool always)
{
    // The same query is skipped only when there is something to show; an empty model reads again.
    if (!always && query == pages_.query() && (cursor_ || !rows_.empty()))
        return;
    const std::optional<int> before = currentId();
    // The cursor's place in the new order, from the columns the list shows when they hold its column and no
    // filter may leave it out; else read by its ID, which is not there when the list leaves it out.
    std::optional<ProductListRow> kept = cursor_;
    // When the new order's column is among those shown, the row already holds its new key value
    // and no extra read is needed. A name filter rules this out, because the product may not match
    // it.
    const int keyColumn = pages_.columnIndex(orderColumn(query.order));
    const bool readKept = keyColumn < 0 || query.nameContains.has_value();
    if (kept && !readKept)
        kept->key.value = kept->values[keyColumn];
    pages_.setQuery(std::move(query));
    // Raised before the old sampling is dropped, so an answer already queued from it is ignored
    // when it arrives.
    ++generation_;
    sample_.reset();
    count_.reset();
    dropSampling();
    // Must follow the change of query, so that the ID is looked for in the new list.
    if (kept && readKept)
        kept = pages_.withId(kept->id());
    placeOrReadFirst(kept, cursorRow_ >= 0 ? cursorRow_ : 0);
    countOrSample();
    announceIfMoved(before);
}

// The cursor.

void ProductListModel::announceIfMoved(const std::optional<int>& before)
{
    if (currentId() != before)
        emit cursorMoved();
}

// Shared path of the cursor moves with a known target. beforeMove_ runs first, and only for a
// different product, so an exception from it leaves cursor and window as they were. The window is
// searched after it, because the hook may have changed the rows; callers passing a window row hand
// over a copy, which such a change cannot disturb.
void ProductListModel::moveCursorTo(const std::optional<ProductListRow>& row, int wanted)
{
    if (!row)
        return;
    if (beforeMove_ && (!cursor_ || row->id() != cursor_->id()))
        beforeMove_();
    const std::optional<int> before = currentId();
    const auto inWindow =
        std::find_if(rows_.begin(), rows_.end(), [&](const ProductListRow& shown) { return shown.id() == row->id(); });
    if (inWindow != rows_.end()) {
        cursor_ = *inWindow;
        cursorRow_ = int(inWindow - rows_.begin());
    } else {
        placeOrReadFirst(row, wanted);
    }
    announceIfMoved(before);
}

void ProductListModel::first()
{
    if (atStart_ && !rows_.empty()) {
        moveCursorTo(rows_.front(), 0);
        return;
    }
    // The first product is not known until it is read, so the hook runs here even if the cursor,
    // scrolled out of view, is already on it.
    if (beforeMove_ && cursor_)
        beforeMove_();
    const std::optional<int> before = currentId();
    readFirst();
    announceIfMoved(before);
}

void ProductListModel::last()
{
    // With the end in the window the target is known and needs no read; moveCursorTo then runs the
    // hook itself.
    if (atEnd_ && !rows_.empty()) {
        moveCursorTo(rows_.back(), capacity() - 1);
        return;
    }
    if (beforeMove_ && cursor_)
        beforeMove_();
    const std::optional<int> before = currentId();
    readLast();
    announceIfMoved(before);
}

// Stays inside the window when it can, stops at an end the window already shows, and otherwise
// reads on from the cursor's key. The last case also serves a cursor scrolled out of view.
void ProductListModel::moveBy(int rows)
{
    if (!cursor_ || rows == 0)
        return;
    const int size = int(rows_.size());
    if (cursorRow_ >= 0) {
        const int target = cursorRow_ + rows;
        if (target >= 0 && target < size) {
            moveCursorTo(rows_[std::size_t(target)], target);
            return;
        }
        // From row 35 of 40, a move of 10 aims at row 45; if the list ends here, the cursor goes
        // to row 39.
        if ((target >= size && atEnd_) || (target < 0 && atStart_)) {
            moveCursorTo(rows_[std::size_t(target < 0 ? 0 : size - 1)], target < 0 ? 0 : size - 1);
            return;
        }
    }
    // Reads every product passed over, so a move of 10 with only 4 left returns 4 and lands on the
    // last of them. Going back, the farthest product is the front one, as rows come in list order
    // either way.
    const std::vector<ProductListRow> passed =
        rows > 0 ? pages_.after(cursor_->key, rows) : pages_.before(cursor_->key, -rows);
    if (passed.empty()) { // at an end: the cursor is shown where it is
        if (cursorRow_ < 0)
            placeAround(*cursor_, rows > 0 ? capacity() - 1 : 0);
        return;
    }
    // The target appears at the edge the cursor was heading for: the bottom going down, the top
    // going up.
    moveCursorTo(rows > 0 ? passed.back() : passed.front(), rows > 0 ? capacity() - 1 : 0);
}

void ProductListModel::moveToRow(int modelRow)
{
    // Ignoring the cursor's own row keeps a view that reports its selection back from starting
    // another move.
    if (modelRow >= 0 && modelRow < int(rows_.size()) && modelRow != cursorRow_)
        moveCursorTo(rows_[std::size_t(modelRow)], modelRow);
}

bool ProductListModel::moveToCode(const QString& code)
{
    const std::optional<ProductListRow> row = pages_.withCode(code);
    // A product that was not found is an empty row, which moveCursorTo ignores: the cursor stays
    // and no hook runs.
    moveCursorTo(row, cursorRow_ >= 0 ? cursorRow_ : 0);
    return row.has_value();
}

bool ProductListModel::moveToId(int id)
{
    const std::optional<ProductListRow> row = pages_.withId(id);
    moveCursorTo(row, cursorRow_ >= 0 ? cursorRow_ : 0);
    return row.has_value();
}

void ProductListModel::reload()
{
    const std::optional<int> before = currentId();
    const std::optional<ProductListRow> fresh = before ? pages_.withId(*before) : std::nullopt;
    // A row that keeps its place is shown again where it stands; one that moved is placed anew.
    if (fresh && cursorRow_ >= 0 && fresh->key == cursor_->key) {
        // Same key, same place: one row is replaced and repainted, and the others are not read
        // again.
        cursor_ = fresh;
        rows_[std::size_t(cursorRow_)] = *fresh;
        emit dataChanged(index(cursorRow_, 0), index(cursorRow_, columnCount() - 1));
    } else {
        placeOrReadFirst(fresh, cursorRow_ >= 0 ? cursorRow_ : 0);
    }
    recount();
    announceIfMoved(before);
}

// Expects the row to be gone from the database already. Its key still marks the spot to read on
// from, so cursor_ is replaced only after that read.
void ProductListModel::removeCurrent()
{
    if (!cursor_)
        return;
    const std::optional<int> before = currentId();
    if (sample_)
        count_ = --sample_->count;
    // The rows above it stay; the rows after it move up, the next one taking its place (at the end, the one
    // above it is the cursor's).
    const int kept = std::max(0, cursorRow_);
    // With the cursor at row 10 of 40, rows 0 to 9 are kept and 30 are read after the deleted key.
    // A cursor out of view keeps none.
    std::vector<ProductListRow> window(rows_.begin(), rows_.begin() + kept);
    std::vector<ProductListRow> after = pages_.after(cursor_->key, capacity() - kept);
    const bool nothingAfter = int(after.size()) < capacity() - kept;
    if (cursorRow_ >= 0 && (!after.empty() || kept > 0)) {
        // Taken before `after` is moved into the window, which would leave its rows empty. If
        // nothing follows, the last kept row becomes the cursor's.
        cursor_ = after.empty() ? window.back() : after.front();
        std::move(after.begin(), after.end(), std::back_inserter(window));
        setWindow(std::move(window), atStart_, nothingAfter);
    } else {
        // Scrolled out of view, or the list's only row on screen.
        std::vector<ProductListRow> previous = after.empty() ? pages_.before(cursor_->key, 1) : std::move(after);
        cursor_.reset();
        // No neighbour on either side means the list is empty, so the window touches both ends.
        if (previous.empty())
            setWindow({}, true, true);
        else
            placeOrReadFirst(previous.front(), 0);
    }
    recount();
    announceIfMoved(before);
}

void ProductListModel::productAdded(const ProductKey& key)
{
    if (sample_)
        count_ = ++sample_->count;
    const std::optional<int> before = currentId();
    std::vector<ProductListRow> added = pages_.from(key, 1);
    // Tries to slip the row into the present window without reading a new one. If the key finds
    // another product or the place lies outside, the product is looked up by ID, and the first one
    // is shown if the list leaves it out.
    if (added.empty() || added.front().id() != key.id || !placeInWindow(added.front()))
        placeOrReadFirst(pages_.withId(key.id), cursorRow_ >= 0 ? cursorRow_ : 0);
    recount();
    announceIfMoved(before);
}

// A row whose place is among the window's rows (or after the last at the end of the list) goes there, the
// window losing a row at its end (or, when the row is the last, at its start) to keep its size.
bool ProductListModel::placeInWindow(const ProductListRow& row)
{
    if (rows_.empty())
        return false;
    // A row beyond the window's last or first key fits only if the list ends there; otherwise
    // unread rows could lie between them.
    const bool notAfter = atEnd_ || keyBefore(row.key, rows_.back().key);
    const bool notBefore = atStart_ || keyBefore(rows_.front().key, row.key);
    if (!notAfter || !notBefore)
        return false;
    std::vector<ProductListRow> window = rows_;
    const auto place =
        std::lower_bound(window.begin(), window.end(), row,
                         [](const ProductListRow& a, const ProductListRow& b) { return keyBefore(a.key, b.key); });
    // Noted before the insertion, which invalidates `place`.
    const bool last = place == window.end();
    window.insert(place, row);
    bool atStart = atStart_;
    bool atEnd = atEnd_;
    // One row too many goes from the side away from the new row, so it stays in sight. The side
    // that lost a row no longer touches its end of the list.
    if (int(window.size()) > capacity()) {
        if (last) {
            window.erase(window.begin());
            atStart = false;
        } else {
            window.pop_back();
            atEnd = false;
        }
    }
    cursor_ = row;
    setWindow(std::move(window), atStart, atEnd);
    return true;
}

// Scrolling.

void ProductListModel::scrollBy(int rows)
{
    if (rows == 0 || rows_.empty() || (rows > 0 ? atEnd_ : atStart_))
        return;
    std::vector<ProductListRow> more =
        rows > 0 ? pages_.after(rows_.back().key, rows) : pages_.before(rows_.front().key, -rows);
    const bool reachedEnd = int(more.size()) < std::abs(rows);
    // At most a whole window is exchanged. In a window of 5 rows, scrolling down 2 drops the first
    // 2 and adds 2; scrolling down 12 reads 12 and keeps the last 5.
    const std::size_t moved = std::min(more.size(), rows_.size());
    std::vector<ProductListRow> window;
    if (rows > 0) {
        window.assign(rows_.begin() + std::ptrdiff_t(moved), rows_.end());
        std::move(more.end() - std::ptrdiff_t(moved), more.end(), std::back_inserter(window));
        setWindow(std::move(window), false, reachedEnd);
    } else {
        // Going up, the rows wanted are the first ones read, as those lie farthest from the old
        // window.
        window.assign(std::make_move_iterator(more.begin()),
                      std::make_move_iterator(more.begin() + std::ptrdiff_t(moved)));
        window.insert(window.end(), rows_.begin(), rows_.end() - std::ptrdiff_t(moved));
        setWindow(std::move(window), reachedEnd, false);
    }
}

// Both ends are read directly and need no sample; positions between them start at a sampled key.
// The cursor is not moved, so cursorRow() may become -1.
void ProductListModel::scrollToFraction(double fraction)
{
    if (atStart_ && atEnd_)
        return;
    if (!sample_ && fraction > 0 && fraction < 1)
        return; // until the list is counted, the bar knows only its ends
    if (fraction <= 0) {
        std::vector<ProductListRow> rows = pages_.after(std::nullopt, capacity());
        const bool whole = int(rows.size()) < capacity();
        setWindow(std::move(rows), true, whole);
        return;
    }
    if (fraction >= 1) {
        std::vector<ProductListRow> rows = pages_.before(std::nullopt, capacity());
        const bool whole = int(rows.size()) < capacity();
        setWindow(std::move(rows), whole, true);
        return;
    }
    const ProductKey key = sample_->keyAt(fraction);
    std::vector<ProductListRow> rows = pages_.from(key, capacity());
    const bool nothingAfter = int(rows.size()) < capacity();
    bool nothingBefore = false;
    if (nothingAfter) {
        // Close to the end the key may have, say, 15 rows from it on; for a window of 40 the other
        // 25 are read from above it.
        const int wanted = capacity() - int(rows.size());
        std::vector<ProductListRow> above = pages_.before(key, wanted);
        nothingBefore = int(above.size()) < wanted;
        rows.insert(rows.begin(), std::make_move_iterator(above.begin()), std::make_move_iterator(above.end()));
    }
    setWindow(std::move(rows), nothingBefore, nothingAfter);
}

// Answers 0.5 while no sample is there to place the first row, so a window between the ends shows
// mid-bar until then.
double ProductListModel::windowFraction() const
{
    if (atStart_ || rows_.empty())
        return 0;
    if (atEnd_)
        return 1;
    // Off both ends of the bar, which stand for the first and the last screenful.
    return sample_ ? std::clamp(sample_->fractionBefore(rows_.front().key), 0.001, 0.999) : 0.5;
}

// Counting.

// After a write: a list seen whole is counted again, one counted by its sample keeps the count told; a list
// that grew past its window is sampled.
void ProductListModel::recount()
{
    if ((atStart_ && atEnd_) || !sample_)
        countOrSample();
    else
        emit countChanged();
}

void ProductListModel::countOrSample()
{
    if (atStart_ && atEnd_) { // every key is in the window
        // The window gives the exact count, so a sampling still running for this list must not
        // overwrite it.
        ++generation_;
        dropSampling();
        sample_ = ProductKeySample{qint64(rows_.size()), {}};
        for (const ProductListRow& row : rows_)
            sample_->keys.push_back(row.key);
        count_ = sample_->count;
        emit countChanged();
        return;
    }
    // A finished read stays in sampling_ until dropSampling takes it out, so a repeated call
    // starts no second one for the same list.
    if (!sampling_)
        takeSample(connection_);
}

void ProductListModel::takeSample(const Connection& connection)
{
    // Generation and query are copied now, because the model may go on to another list while the
    // read runs.
    const int generation = generation_;
    const ProductListQuery query = pages_.query();
    sampling_ = std::make_unique<ReadAside>(connection, [this, generation, query](Connection& aside) {
        try {
            const ProductKeySample sample = sampleProductKeys(aside, query, sampledKeys);
            // Queued, so the answer is handled in the model's own thread and the reading side
            // never touches its members.
            QMetaObject::invokeMethod(
                this, [this, generation, sample] { sampleTaken(generation, sample); }, Qt::QueuedConnection);
        } catch (const ZelmarError& error) {
            QMetaObject::invokeMethod(
                this,
                [this, generation, text = error.text()] {
                    // A failure is checked like a result: one from a list already left is not
                    // reported.
                    if (generation == generation_)
                        emit countFailed(text);
                },
                Qt::QueuedConnection);
        }
    });
}

void ProductListModel::dropSampling()
{
    // Reads that have ended are released here, at the next drop. One still running is kept, since
    // destroying it would wait for its end.
    std::erase_if(stopping_, [](const std::unique_ptr<ReadAside>& read) { return read->finished(); });
    if (!sampling_)
        return;
    sampling_->cancel();
    stopping_.push_back(std::move(sampling_));
}

void ProductListModel::sampleTaken(int generation, const ProductKeySample& sample)
{
    if (generation != generation_)
        return;
    sample_ = sample;
    count_ = sample.count;
    emit countChanged();
    // The window has not moved, but windowFraction() can now give its real place, so the scroll
    // bar has to ask again.
    emit windowMoved();
}

} // namespace zelmar
