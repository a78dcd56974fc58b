#pragma once

#include "ui/DatasetGrid.h"

#include <QPointer>
#include <QTableView>

namespace zelmar {

// A read-only grid of a dataset's rows whose selected row is the dataset's cursor: moving one moves the other.
// A long list is shown through the model's window, a screenful of rows; the vertical scroll bar, the
// movement keys and the wheel then move over the whole list, the window following.
class DatasetGridView : public QTableView {
    Q_OBJECT
public:
    explicit DatasetGridView(QWidget* parent = nullptr);

    void setDatasetModel(DatasetGridModel* model);
    DatasetGridModel* datasetModel() const { return model_; }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void verticalScrollbarValueChanged(int value) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    bool showsWindow() const { return model_ && model_->windowed(); }
    int fittingRows() const;
    // The window shows the cursor and the selected row is its row.
    void showCursor();
    // The selected row is the cursor's while the window shows it, none otherwise.
    void highlightCursor();
    void showWindowOnScrollBar();

    QPointer<DatasetGridModel> model_;
    // Set while the scroll bar is moved for the window, not by the operator.
    bool movingScrollBar_ = false;
};

// Puts a dataset in the grid, its columns as given.
DatasetGridModel* bindGrid(DatasetGridView* view, Dataset& dataset, const QList<GridColumn>& columns);

} // namespace zelmar
