#pragma once

#include "data/StockCounts.h"
#include "ui/RowTableModel.h"

#include <QObject>

#include <vector>

class QTableView;
class QWidget;

namespace zelmar {

// The lists of a count on screen: the products counted (code, name, expected, counted, difference), the last one
// counted shown, and apart the products not counted yet.
class StockCountLists : public QObject {
    Q_OBJECT
public:
    explicit StockCountLists(QWidget* window);

    void show(const std::vector<StockCountLine>& lines);
    void clear();
    // The product's line in either list; nullptr for a code the count does not take in.
    const StockCountLine* lineOf(const QString& code) const;
    // The product counted now holds `total`: its line goes to the counted list, or changes there.
    void showCounted(const QString& code, double total);
    int uncountedCount() const { return uncounted_->rowCount(); }

    QTableView* countedGrid() const { return countedGrid_; }
    QTableView* uncountedGrid() const { return uncountedGrid_; }

private:
    using LineModel = RowTableModel<StockCountLine>;

    LineModel* counted_;
    LineModel* uncounted_;
    QTableView* countedGrid_;   // DBGrid1
    QTableView* uncountedGrid_; // DBGrid2
};

} // namespace zelmar
