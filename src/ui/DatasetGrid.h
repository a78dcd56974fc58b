#pragma once

#include "data/Dataset.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <climits>

class QTableView;

namespace zelmar {

struct GridColumn {
    QString field;
    QString title;
    int width = 0;        // pixels; 0 leaves the view's default
    QString pattern = {}; // number pattern for numeric fields
};

// Gives each column of the view the width its entry names.
void setColumnWidths(QTableView& view, const QList<GridColumn>& columns);
// What every list of records shows alike: whole rows picked one at a time, nothing edited in place, rows of one
// height and no row numbers (they say nothing of a register's rows, and a header sized from its labels is
// measured again after every insert or delete; the current row shows by its highlight), column titles measured
// once (TitleHeader).
void setUpRecordList(QTableView& view);

// A dataset's rows as a table model; reads values without moving the cursor. A row the dataset writes,
// adds or drops is inserted, moved or removed alone, so a list is not laid out again.
//
// A long list reaches its view through a window: the model's rows are the dataset rows first() ..
// first() + rowCount() - 1, as many as the view shows at once. Qt's item views keep and walk per-row
// bookkeeping on every insert or delete, milliseconds at 100,000 rows; a window of a screenful costs nothing.
class DatasetGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Lists up to this long are given whole; longer ones through a window, when the view says its size.
    static constexpr int longList = 1000;

    DatasetGridModel(Dataset& dataset, QList<GridColumn> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    Dataset* dataset() const { return dataset_; }
    const QList<GridColumn>& columns() const { return columns_; }
    // The text of a model row (a dataset row when the list is given whole).
    QString displayText(int row, int column) const;
    // True while the model tells its views of a row the dataset has already changed: a view that moves
    // its current row meanwhile is not the operator moving the cursor.
    bool following() const { return following_; }

    // The window: the dataset row shown first, and whether the list is shown through one at all.
    int first() const { return first_; }
    bool windowed() const { return rows_ < totalRows(); }
    int totalRows() const;
    int datasetRow(int modelRow) const { return first_ + modelRow; }
    int modelRow(int datasetRow) const;
    // How many rows the view shows at once; a long list gets a window of that many.
    void setVisibleRows(int rows);
    // Moves the window to start at `datasetRow`, kept full.
    void scrollWindowTo(int datasetRow);
    // Moves the window the least that shows `datasetRow`.
    void ensureShown(int datasetRow);

private:
    void reset();
    void insertRow(int position);
    void removeRow(int position);
    void moveRow(int from, int to);
    void changeRow(int position);
    void changeRows(int fromModelRow, int toModelRow);
    // The rows a window holds: every row of a short list, a screenful of a long one.
    int capacity() const;
    int lastFirst() const { return std::max(0, totalRows() - capacity()); }
    // The list became long or short: the window is made again.
    bool capacityChanged();

    QPointer<Dataset> dataset_;
    QList<GridColumn> columns_;
    // The rows the views know of; the dataset signals a change after making it.
    int rows_ = 0;
    int first_ = 0;
    int visibleRows_ = INT_MAX;
    int capacity_ = INT_MAX; // the capacity the views were last told of
    bool following_ = false;
};

} // namespace zelmar
