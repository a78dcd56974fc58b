#pragma once

#include "reports/definitions/ReportValues.h"
#include "reports/definitions/RowProgress.h"
#include "reports/definitions/StockFilter.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace zelmar {
class Connection;
}

namespace zelmar::reports {

// One product of the stock position at a date.
struct StockPositionRow {
    QString code;
    QString reference; // cut to 14
    QString name;
    QString group;     // CLASSE
    QString groupName; // the TIPOS row of that code; blank when none
    QString icms;      // IMPFISCAL
    QString ncm;       // cut to 8
    QString unit;
    double stock = 0;     // ledger balance at the date
    double unitValue = 0; // on the chosen basis
    double total() const { return stock * unitValue; }
};

struct StockPositionRequest {
    QDate date;
    QString group; // the combo's six characters, compared with CLASSE as text; "000000" for every group
    ValueBasis basis = ValueBasis::Sale;
    StockFilter filter = StockFilter::All; // positive: above 0
};

// Every product with ledger rows up to the date (from 1 January 2001), ordered by group and code; ledger codes
// without a product are left out. nullopt when the progress cancelled.
std::optional<std::vector<StockPositionRow>>
readStockPositionRows(Connection& connection, const StockPositionRequest& request, const RowProgress& progress = {});

} // namespace zelmar::reports
