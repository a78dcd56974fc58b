#pragma once

#include "data/Dataset.h"

#include <QAbstractTableModel>
#include <QPointer>

class QTableView;

namespace zelmar {

struct GridColumn {
    QString field;
    QString title;
    int width = 0;           // pixels; 0 leaves the view's default
    QString pattern = {};    // number pattern for numeric fields
};

// A dataset's rows as a table model; reads values without moving the cursor. A row the dataset writes,
// adds or drops is inserted, moved or removed alone, so a large list is not laid out again.
class DatasetGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DatasetGridModel(Dataset& dataset, QList<GridColumn> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QList<GridColumn>& columns() const { return columns_; }
    QString displayText(int row, int column) const;
    // True while the model tells its views of a row the dataset has already changed: a view that moves
    // its current row meanwhile is not the operator moving the cursor.
    bool following() const { return following_; }

private:
    void reset();
    void insertRow(int position);
    void removeRow(int position);
    void moveRow(int from, int to);
    void changeRow(int position);

    QPointer<Dataset> dataset_;
    QList<GridColumn> columns_;
    // The rows the views know of; the dataset signals a change after making it.
    int rows_ = 0;
    bool following_ = false;
};

// Puts a dataset in a read-only grid whose selected row follows the cursor and moves it.
DatasetGridModel* bindGrid(QTableView* view, Dataset& dataset, const QList<GridColumn>& columns);

} // namespace zelmar
