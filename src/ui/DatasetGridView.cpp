#include "ui/DatasetGridView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>

#include <algorithm>

namespace zelmar {

DatasetGridView::DatasetGridView(QWidget* parent) : QTableView(parent) { setUpRecordList(*this); }

void DatasetGridView::setDatasetModel(DatasetGridModel* model)
{
    model_ = model;
    model->setVisibleRows(fittingRows());
    setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &DatasetGridView::showCursor);
    connect(model->dataset(), &Dataset::afterScroll, this, &DatasetGridView::showCursor);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        Dataset* rows = model_ ? model_->dataset() : nullptr;
        if (!rows || model_->following() || !current.isValid())
            return;
        const int row = model_->datasetRow(current.row());
        if (row != rows->recNo())
            rows->moveTo(row);
    });
    showCursor();
}

int DatasetGridView::fittingRows() const
{
    return viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize());
}

void DatasetGridView::showCursor()
{
    Dataset* rows = model_ ? model_->dataset() : nullptr; // the window may destroy its datasets before its grid
    if (!rows || rows->recNo() < 0)
        return;
    model_->ensureShown(rows->recNo());
    showWindowOnScrollBar();
    highlightCursor();
}

void DatasetGridView::highlightCursor()
{
    const int row = model_->modelRow(model_->dataset()->recNo());
    if (row < 0) {
        if (currentIndex().isValid())
            selectionModel()->clear();
        return;
    }
    if (currentIndex().row() != row)
        setCurrentIndex(model_->index(row, std::max(0, currentIndex().column())));
}

void DatasetGridView::showWindowOnScrollBar()
{
    if (!showsWindow()) {
        if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
            setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return;
    }
    movingScrollBar_ = true;
    // Always shown: a bar that came and went with the list's length would change the rows that fit.
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOn)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalHeader()->setOffset(0); // the window's rows are all in view
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, model_->totalRows() - model_->rowCount());
    bar->setPageStep(model_->rowCount());
    bar->setSingleStep(1);
    bar->setValue(model_->first());
    movingScrollBar_ = false;
}

void DatasetGridView::updateGeometries()
{
    // The base sets the bar for the model's rows; a window's bar is set for the whole list after it.
    movingScrollBar_ = true;
    QTableView::updateGeometries();
    movingScrollBar_ = false;
    if (!model_)
        return;
    model_->setVisibleRows(fittingRows());
    showWindowOnScrollBar();
}

void DatasetGridView::scrollContentsBy(int dx, int dy) { QTableView::scrollContentsBy(dx, showsWindow() ? 0 : dy); }

void DatasetGridView::verticalScrollbarValueChanged(int value)
{
    if (showsWindow() && !movingScrollBar_) {
        // Scrolling shows other rows and leaves the cursor where it is, as in any list.
        model_->scrollWindowTo(value);
        highlightCursor();
    }
    QTableView::verticalScrollbarValueChanged(value);
}

void DatasetGridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!showsWindow()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // Only sideways: every row of the window is in view.
    movingScrollBar_ = true;
    QTableView::scrollTo(index, hint);
    movingScrollBar_ = false;
    showWindowOnScrollBar();
}

QModelIndex DatasetGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (!showsWindow())
        return QTableView::moveCursor(action, modifiers);
    Dataset* rows = model_->dataset();
    const int cursor = rows->recNo();
    const int page = model_->rowCount();
    int target = cursor;
    switch (action) {
    case MoveUp: target = cursor - 1; break;
    case MoveDown: target = cursor + 1; break;
    case MovePageUp: target = cursor - page; break;
    case MovePageDown: target = cursor + page; break;
    case MoveHome:
    case MoveEnd:
        if (!(modifiers & Qt::ControlModifier))
            return QTableView::moveCursor(action, modifiers);
        target = action == MoveHome ? 0 : rows->count() - 1;
        break;
    default: return QTableView::moveCursor(action, modifiers);
    }
    // The keys move over the whole list: the cursor moves and the window follows it (a cursor that stays,
    // at an end of the list, may have been scrolled out of view).
    target = std::clamp(target, 0, rows->count() - 1);
    if (target == cursor)
        showCursor();
    else
        rows->moveTo(target);
    return model_->index(model_->modelRow(rows->recNo()), std::max(0, currentIndex().column()));
}

DatasetGridModel* bindGrid(DatasetGridView* view, Dataset& dataset, const QList<GridColumn>& columns)
{
    auto* model = new DatasetGridModel(dataset, columns, view);
    view->setDatasetModel(model);
    setColumnWidths(*view, columns);
    return model;
}

} // namespace zelmar
