/*
 * Shows one window of a long list and turns the vertical bar, the wheel and the movement keys into
 * calls on the model. The model's signals come back through showWindowOnScrollBar() and
 * highlightCursor(), which set the bar and the current row to match. movingScrollBar_ marks
 * changes made to the bar here, so that scrollBarAction() does not take them for the operator's.
 * Until setListModel() has been called, the handlers do nothing of their own or leave the work to
 * QTableView.
 */
#include "ui/ProductListView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace zelmar {

ProductListView::ProductListView(QWidget* parent) : QTableView(parent)
{
    setUpRecordList(*this);
    // Always shown: a bar that came and went with the list's length would change the rows that fit.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Raised by the operator's steps, pages and drags, but not by setValue().
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &ProductListView::scrollBarAction);
}

void ProductListView::setListModel(ProductListModel* model)
{
    model_ = model;
    model->setVisibleRows(fittingRows());
    setModel(model);
    for (auto signal :
         {&ProductListModel::windowMoved, &ProductListModel::cursorMoved, &ProductListModel::countChanged})
        connect(model, signal, this, [this] {
            showWindowOnScrollBar();
            highlightCursor();
        });
    // Connected after setModel(), so it runs once the view's own reset has dropped the current
    // index.
    connect(model, &QAbstractItemModel::modelReset, this, &ProductListView::highlightCursor);
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (model_ && !model_->following() && current.isValid())
            model_->moveToRow(current.row());
    });
    showWindowOnScrollBar();
    highlightCursor();
}

int ProductListView::fittingRows() const
{
    // Whole rows only: 410 pixels at 20 a row give 20.
    return viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize());
}

void ProductListView::highlightCursor()
{
    if (!model_)
        return;
    const int row = model_->cursorRow();
    if (row < 0) {
        if (currentIndex().isValid())
            selectionModel()->clear();
        return;
    }
    // Acting only on a difference keeps this and currentRowChanged from calling each other
    // endlessly. The column is kept, or is 0 when there was no current cell.
    if (currentIndex().row() != row || !selectionModel()->isRowSelected(row, QModelIndex()))
        setCurrentIndex(model_->index(row, std::max(0, currentIndex().column())));
}

// The bar's range is the list less a screenful; its ends stand for the first and the last screenful.
void ProductListView::showWindowOnScrollBar()
{
    if (!model_)
        return;
    QScrollBar* bar = verticalScrollBar();
    const int shown = model_->rowCount();
    const bool whole = model_->windowAtStart() && model_->windowAtEnd();
    // Without a count, a window of 20 rows counts as 40, a range of 20. A count of 1000 gives 980,
    // and a fraction of 0.5 puts the bar at 490. A list that fits whole gets 0, any other at least
    // 1, so the bar can still be moved.
    const qint64 count = model_->count().value_or(whole ? shown : 2 * std::max(shown, 1));
    const int range = whole ? 0 : int(std::min<qint64>(std::max<qint64>(1, count - shown), INT_MAX));
    movingScrollBar_ = true;
    verticalHeader()->setOffset(0); // the window's rows are all in view
    bar->setRange(0, range);
    bar->setPageStep(std::max(1, shown));
    bar->setSingleStep(1);
    if (!bar->isSliderDown())
        bar->setValue(int(std::lround(model_->windowFraction() * range)));
    movingScrollBar_ = false;
}

void ProductListView::scrollBarAction(int action)
{
    if (!model_ || movingScrollBar_)
        return;
    QScrollBar* bar = verticalScrollBar();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: model_->scrollBy(1); break;
    case QAbstractSlider::SliderSingleStepSub: model_->scrollBy(-1); break;
    case QAbstractSlider::SliderPageStepAdd: model_->scrollBy(model_->rowCount()); break;
    case QAbstractSlider::SliderPageStepSub: model_->scrollBy(-model_->rowCount()); break;
    case QAbstractSlider::SliderToMinimum: model_->scrollToFraction(0); break;
    case QAbstractSlider::SliderToMaximum: model_->scrollToFraction(1); break;
    case QAbstractSlider::SliderMove:
        // Position 245 of 980 asks for 0.25; an empty range would divide by zero.
        model_->scrollToFraction(bar->maximum() > 0 ? double(bar->sliderPosition()) / bar->maximum() : 0);
        return; // the slider stays where the operator holds it
    default: return;
    }
    // The bar ends where the window went, not where the step would have put it.
    movingScrollBar_ = true;
    // Qt takes the slider position as the bar's value once this handler returns, so correcting it
    // here is enough.
    bar->setSliderPosition(int(std::lround(model_->windowFraction() * bar->maximum())));
    movingScrollBar_ = false;
}

void ProductListView::wheelEvent(QWheelEvent* event)
{
    if (!model_) {
        QTableView::wheelEvent(event);
        return;
    }
    // A wheel notch is 120: turning two notches up gives 240, so 2 steps and a move of -6 rows.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        model_->scrollBy(-3 * steps);
    event->accept();
}

void ProductListView::updateGeometries()
{
    movingScrollBar_ = true;
    // The base class sets the bar for the model's rows alone; showWindowOnScrollBar() then puts
    // back the range of the whole list.
    QTableView::updateGeometries();
    movingScrollBar_ = false;
    if (!model_)
        return;
    model_->setVisibleRows(fittingRows());
    showWindowOnScrollBar();
}

// The vertical change is dropped because the bar's value is a place in the whole list; passing it
// on would shift the window's rows out of view.
void ProductListView::scrollContentsBy(int dx, int /*dy*/) { QTableView::scrollContentsBy(dx, 0); }

void ProductListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // Only sideways: every row of the window is in view.
    movingScrollBar_ = true;
    QTableView::scrollTo(index, hint);
    movingScrollBar_ = false;
    showWindowOnScrollBar();
}

QModelIndex ProductListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (!model_ || model_->isEmpty())
        return QTableView::moveCursor(action, modifiers);
    // One row less than the window, so a page move keeps a row in common: 20 rows give 19.
    const int page = std::max(1, model_->rowCount() - 1);
    switch (action) {
    case MoveUp: model_->moveBy(-1); break;
    case MoveDown: model_->moveBy(1); break;
    case MovePageUp: model_->moveBy(-page); break;
    case MovePageDown: model_->moveBy(page); break;
    case MoveHome:
    case MoveEnd:
        if (!(modifiers & Qt::ControlModifier))
            return QTableView::moveCursor(action, modifiers);
        action == MoveHome ? model_->first() : model_->last();
        break;
    default: return QTableView::moveCursor(action, modifiers);
    }
    showWindowOnScrollBar();
    // Read after the move, since the row is a place in the window, which may itself have moved.
    return model_->index(model_->cursorRow(), std::max(0, currentIndex().column()));
}

ProductListModel* bindProductList(ProductListView* view, Connection& connection, const QList<GridColumn>& columns)
{
    auto* model = new ProductListModel(connection, columns, view);
    view->setListModel(model);
    setColumnWidths(*view, columns);
    return model;
}

} // namespace zelmar
