#pragma once

#include "ui/ProductListModel.h"

#include <QPointer>
#include <QTableView>

namespace zelmar {

// A read-only grid of a product list read as it is shown (ProductListModel): the highlighted row is the
// model's cursor, both ways. The model holds a screenful; the vertical scroll bar stands for the whole list
// and moves the window, the movement keys move the cursor over the whole list and the window follows.
class ProductListView : public QTableView {
    Q_OBJECT
public:
    explicit ProductListView(QWidget* parent = nullptr);

    void setListModel(ProductListModel* model);
    ProductListModel* listModel() const { return model_; }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    int fittingRows() const;
    void scrollBarAction(int action);
    void highlightCursor();
    void showWindowOnScrollBar();

    QPointer<ProductListModel> model_;
    bool movingScrollBar_ = false; // the bar is set for the window, not moved by the operator
};

// A product list in the grid, its columns as given; the model is the grid's child.
ProductListModel* bindProductList(ProductListView* view, Connection& connection, const QList<GridColumn>& columns);

} // namespace zelmar
