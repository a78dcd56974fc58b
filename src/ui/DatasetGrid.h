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

// A dataset's rows as a table model; reads values without moving the cursor.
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

private:
    QPointer<Dataset> dataset_;
    QList<GridColumn> columns_;
};

// Puts a dataset in a read-only grid whose selected row follows the cursor and moves it.
DatasetGridModel* bindGrid(QTableView* view, Dataset& dataset, const QList<GridColumn>& columns);

} // namespace zelmar
