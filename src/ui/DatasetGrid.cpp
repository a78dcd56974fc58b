/*
 * Feeds a dataset's rows to Qt table views, for a long list through a window of only as many rows
 * as the view can show. `first_` is the dataset row at the top of that window, `rows_` how many
 * rows the views are told of, and `capacity_` the most it may hold. The dataset's signals drive
 * the changes: each handler first checks whether the capacity has changed, where the row count
 * did, and otherwise moves the window or reports the rows touched. Text is read from the dataset
 * when a view asks for it, not stored here.
 */
#include "ui/DatasetGrid.h"

#include "core/DateText.h"
#include "core/NumberFormat.h"
#include "ui/TitleHeader.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace zelmar {

void setUpRecordList(QTableView& view)
{
    view.setHorizontalHeader(new TitleHeader(&view));
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.verticalHeader()->setDefaultSectionSize(20);
    view.verticalHeader()->hide();
}

void setColumnWidths(QTableView& view, const QList<GridColumn>& columns)
{
    // A width of 0 leaves the column at the header's default.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].width > 0)
            view.setColumnWidth(i, columns[i].width);
}

// All rows count as shown at first; the window of a long list is worked out when reset() runs.
DatasetGridModel::DatasetGridModel(Dataset& dataset, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), dataset_(&dataset), columns_(std::move(columns)), rows_(dataset.count())
{
    connect(dataset_, &Dataset::rowsChanged, this, &DatasetGridModel::reset);
    connect(dataset_, &Dataset::rowInserted, this, &DatasetGridModel::insertRow);
    connect(dataset_, &Dataset::rowRemoved, this, &DatasetGridModel::removeRow);
    connect(dataset_, &Dataset::rowMoved, this, &DatasetGridModel::moveRow);
    connect(dataset_, &Dataset::rowChanged, this, &DatasetGridModel::changeRow);
    // The signal names no row, so the dataset's current one is redrawn; recNo() is negative when
    // there is none.
    connect(dataset_, &Dataset::fieldChanged, this, [this] {
        if (dataset_->recNo() >= 0)
            changeRow(dataset_->recNo());
    });
}

int DatasetGridModel::totalRows() const { return dataset_ ? dataset_->count() : 0; }

// INT_MAX stands for no limit: a list of up to `longList` rows is shown whole. A longer one gets
// the visible rows, at least 1.
int DatasetGridModel::capacity() const { return totalRows() > longList ? std::max(1, visibleRows_) : INT_MAX; }

// With `first_` 100 and `rows_` 20, dataset row 105 is model row 5, while 99 and 120 give -1.
int DatasetGridModel::modelRow(int datasetRow) const
{
    const int row = datasetRow - first_;
    return row >= 0 && row < rows_ ? row : -1;
}

void DatasetGridModel::reset()
{
    // `capacity_` has to be renewed before `first_` is clamped and the cursor tested, and `rows_`
    // comes last because it depends on both.
    beginResetModel();
    capacity_ = capacity();
    first_ = std::clamp(first_, 0, lastFirst());
    // A window put anywhere by a sort or a filter shows the cursor in its middle.
    const int cursor = dataset_ ? dataset_->recNo() : -1;
    // With a capacity of 20 and `first_` 0, a cursor on row 500 moves the window to 490. The end
    // is tested by subtraction, as a sum with a capacity of INT_MAX could overflow.
    if (cursor >= 0 && (cursor < first_ || cursor - first_ >= capacity_))
        first_ = std::clamp(cursor - capacity_ / 2, 0, lastFirst());
    rows_ = std::min(capacity_, totalRows() - first_);
    endResetModel();
}

// True means that reset() has already told the views everything, so the caller must not report its
// row as well. This happens when an insert or a removal takes the count across `longList`.
bool DatasetGridModel::capacityChanged()
{
    if (capacity() == capacity_)
        return false;
    reset();
    return true;
}

void DatasetGridModel::setVisibleRows(int rows)
{
    visibleRows_ = std::max(1, rows);
    capacityChanged();
}

void DatasetGridModel::scrollWindowTo(int datasetRow)
{
    const int first = std::clamp(datasetRow, 0, lastFirst());
    if (first == first_)
        return;
    // The window keeps its size, so the views only hear that every row in it has other contents.
    first_ = first;
    changeRows(0, rows_ - 1);
}

// Scrolls no further than needed. With `first_` 100 and `rows_` 20, row 125 gives 125 - 20 + 1 =
// 106, which puts it on the last line; a row above the window goes to the first.
void DatasetGridModel::ensureShown(int datasetRow)
{
    if (datasetRow < first_)
        scrollWindowTo(datasetRow);
    else if (datasetRow - first_ >= rows_)
        scrollWindowTo(datasetRow - rows_ + 1);
}

// The range is cut to the window, and nothing is sent if none of it is left. Callers can therefore
// pass rows that lie partly or wholly outside.
void DatasetGridModel::changeRows(int fromModelRow, int toModelRow)
{
    fromModelRow = std::max(fromModelRow, 0);
    toModelRow = std::min(toModelRow, rows_ - 1);
    if (fromModelRow <= toModelRow)
        emit dataChanged(index(fromModelRow, 0), index(toModelRow, columnCount() - 1));
}

// A window kept full shows the rows that moved into it as changed rows: the views' row count stays.

void DatasetGridModel::insertRow(int position)
{
    if (capacityChanged())
        return;
    if (position < first_) { // above the window, which keeps its rows
        ++first_;
        return;
    }
    const int row = position - first_;
    // A row equal to `rows_` is one added right after the last and still counts; anything beyond
    // that is below the window.
    if (row > rows_)
        return;
    if (rows_ == capacity_) { // the window's last row leaves it
        changeRows(row, rows_ - 1);
        return;
    }
    following_ = true;
    beginInsertRows(QModelIndex(), row, row);
    ++rows_;
    endInsertRows();
    following_ = false;
}

void DatasetGridModel::removeRow(int position)
{
    if (capacityChanged())
        return;
    // The records in the window each moved up by one in the dataset, so `first_` follows them and
    // the views see no change.
    if (position < first_) {
        --first_;
        return;
    }
    const int row = position - first_;
    if (row >= rows_)
        return;
    // The count is read as already without the removed row. With `first_` 80 and `rows_` 20, 100
    // rows left still fill the window; 99 leave only 19, so the next branch applies.
    if (totalRows() - first_ >= rows_) { // a row below comes in at the bottom
        changeRows(row, rows_ - 1);
    } else if (first_ > 0) { // at the end of the list, one above comes in at the top
        // With `first_` 80, removing dataset row 95 takes out model row 15. The window now starts
        // at 79, so model rows 0 to 15 hold other records, while 16 to 19 keep theirs.
        --first_;
        changeRows(0, row);
    } else {
        // The whole list is in the window, so the views really lose a row.
        following_ = true;
        beginRemoveRows(QModelIndex(), row, row);
        --rows_;
        endRemoveRows();
        following_ = false;
    }
}

// In a window the move shifts only the rows between the two places, which are redrawn without
// changing the row count. A list shown whole reports a real move: from 2 to 5 the destination
// passed to Qt is 6, from 5 to 2 it is 2.
void DatasetGridModel::moveRow(int from, int to)
{
    if (windowed()) {
        changeRows(std::min(from, to) - first_, std::max(from, to) - first_);
        return;
    }
    following_ = true;
    // Qt counts the destination before the row leaves its place.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    endMoveRows();
    following_ = false;
}

void DatasetGridModel::changeRow(int position) { changeRows(position - first_, position - first_); }

int DatasetGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() || !dataset_ ? 0 : rows_; }

int DatasetGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QString DatasetGridModel::displayText(int row, int column) const
{
    const int at = datasetRow(row);
    if (!dataset_ || at >= dataset_->count()) // a row the views are being told is gone
        return QString();
    const GridColumn& shown = columns_[column];
    const QVariant value = dataset_->valueAt(at, shown.field);
    if (value.isNull())
        return QString();
    const int fieldIndex = dataset_->fieldIndex(shown.field);
    const FieldKind kind = fieldIndex >= 0 ? dataset_->fields()[fieldIndex].kind : FieldKind::Other;
    // The column's pattern comes before the defaults by kind. Without one, a float shows up to ten
    // decimals and no trailing zeros, and an integer falls through to toString().
    if ((kind == FieldKind::Float || kind == FieldKind::Integer) && !shown.pattern.isEmpty())
        return formatNumber(shown.pattern, value.toDouble());
    if (kind == FieldKind::Float)
        return formatNumber(QStringLiteral("0.##########"), value.toDouble());
    if (kind == FieldKind::Date)
        return formatShortDate(value.toDate());
    return value.toString();
}

QVariant DatasetGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !dataset_)
        return QVariant();
    if (role == Qt::DisplayRole)
        return displayText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        // A field the dataset does not know counts as Other, so its column keeps the view's
        // default alignment.
        const int fieldIndex = dataset_->fieldIndex(columns_[index.column()].field);
        const FieldKind kind = fieldIndex >= 0 ? dataset_->fields()[fieldIndex].kind : FieldKind::Other;
        if (kind == FieldKind::Float || kind == FieldKind::Integer)
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return QVariant();
}

QVariant DatasetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section < columns_.size())
        return columns_[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace zelmar
