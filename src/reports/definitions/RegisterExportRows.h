#pragma once

#include "reports/definitions/StockFilter.h"

#include <QString>

#include <functional>
#include <vector>

class QSqlQuery;

namespace zelmar {
class Connection;
}

namespace zelmar::reports {

// How a column of a register export goes into its cell.
enum class ExportCell {
    Text,        // as stored, blanks and all
    TrimmedText, // without the blanks around it
    Number,      // a number cell; empty when the column is
    ProductId,   // "Cod:" and the ID, as text
};

struct ExportColumn {
    QString heading;
    ExportCell cell;
};

// A register export: the statement that reads its rows in table order, the one that counts them, and its
// columns in the order the statement gives them.
struct RegisterExport {
    QString rowsSql;
    QString countSql;
    std::vector<ExportColumn> columns;
};

// Every product with its main columns and its full ledger balance ("Estoque": entries less exits of all its
// ledger rows, whatever their date), the balances of all products summed in one grouped pass over the ledger.
RegisterExport productsExport();
// Every supplier.
RegisterExport suppliersExport();
// Code, name and reference, trimmed, and the general stock of the products the filter keeps: all, a stock above
// -1 (zero included) or a stock below 0.
RegisterExport productStockExport(StockFilter filter);

// Reads the export's rows in order and hands each to `row` as the driver holds it, so no copy of the whole
// register is made; `counted` gets the number of rows before the first.
void readExportRows(Connection& connection, const RegisterExport& exported, const std::function<void(int)>& counted,
                    const std::function<void(const QSqlQuery&)>& row);

} // namespace zelmar::reports
