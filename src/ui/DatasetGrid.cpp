#include "ui/DatasetGrid.h"

#include "core/DateText.h"
#include "core/NumberFormat.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

namespace zelmar {

DatasetGridModel::DatasetGridModel(Dataset& dataset, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), dataset_(&dataset), columns_(std::move(columns)), rows_(dataset.count())
{
    connect(dataset_, &Dataset::rowsChanged, this, &DatasetGridModel::reset);
    connect(dataset_, &Dataset::rowInserted, this, &DatasetGridModel::insertRow);
    connect(dataset_, &Dataset::rowRemoved, this, &DatasetGridModel::removeRow);
    connect(dataset_, &Dataset::rowMoved, this, &DatasetGridModel::moveRow);
    connect(dataset_, &Dataset::rowChanged, this, &DatasetGridModel::changeRow);
    connect(dataset_, &Dataset::fieldChanged, this, [this] {
        if (dataset_->recNo() >= 0)
            changeRow(dataset_->recNo());
    });
}

void DatasetGridModel::reset()
{
    beginResetModel();
    rows_ = dataset_->count();
    endResetModel();
}

void DatasetGridModel::insertRow(int position)
{
    following_ = true;
    beginInsertRows(QModelIndex(), position, position);
    ++rows_;
    endInsertRows();
    following_ = false;
}

void DatasetGridModel::removeRow(int position)
{
    following_ = true;
    beginRemoveRows(QModelIndex(), position, position);
    --rows_;
    endRemoveRows();
    following_ = false;
}

void DatasetGridModel::moveRow(int from, int to)
{
    following_ = true;
    // Qt counts the destination before the row leaves its place.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    endMoveRows();
    following_ = false;
}

void DatasetGridModel::changeRow(int position)
{
    if (position < rows_)
        emit dataChanged(index(position, 0), index(position, columnCount() - 1));
}

int DatasetGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !dataset_ ? 0 : rows_;
}

int DatasetGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QString DatasetGridModel::displayText(int row, int column) const
{
    if (!dataset_ || row >= dataset_->count()) // a row the views are being told is gone
        return QString();
    const GridColumn& shown = columns_[column];
    const QVariant value = dataset_->valueAt(row, shown.field);
    if (value.isNull())
        return QString();
    const int fieldIndex = dataset_->fieldIndex(shown.field);
    const FieldKind kind = fieldIndex >= 0 ? dataset_->fields()[fieldIndex].kind : FieldKind::Other;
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

DatasetGridModel* bindGrid(QTableView* view, Dataset& dataset, const QList<GridColumn>& columns)
{
    auto* model = new DatasetGridModel(dataset, columns, view);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->setDefaultSectionSize(20);
    // No row numbers: they say nothing of a register's rows, and a header sized from its labels is measured
    // again after every insert or delete (milliseconds at 100,000 rows). The current row shows by its highlight.
    view->verticalHeader()->hide();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].width > 0)
            view->setColumnWidth(i, columns[i].width);

    QPointer<Dataset> rows(&dataset); // the window may destroy its datasets before its grid
    auto showCursor = [view, model, rows] {
        if (!rows || rows->recNo() < 0 || rows->recNo() >= model->rowCount())
            return;
        const QModelIndex target = model->index(rows->recNo(), std::max(0, view->currentIndex().column()));
        if (view->currentIndex().row() != target.row())
            view->setCurrentIndex(target);
    };
    QObject::connect(&dataset, &Dataset::afterScroll, view, showCursor);
    QObject::connect(model, &QAbstractItemModel::modelReset, view, showCursor);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [rows, model](const QModelIndex& current) {
                         if (rows && !model->following() && current.isValid() && current.row() != rows->recNo())
                             rows->moveTo(current.row());
                     });
    showCursor();
    return model;
}

} // namespace zelmar
