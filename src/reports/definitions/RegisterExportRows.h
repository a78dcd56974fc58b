#pragma once

#include "reports/definitions/StockFilter.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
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
// columns in the order the statement gives them. An export with `balanceOfCodeIn` has one column more, the
// last: the full ledger balance of the product whose code is in that column of the statement, looked up in the
// sums of one grouped pass over the ledger.
struct RegisterExport {
    QString rowsSql;
    QString countSql;
    std::vector<ExportColumn> columns;
    std::optional<int> balanceOfCodeIn;
};

// One row of an export as it is read: the statement's columns as the driver holds them, then the balance.
class ExportRow {
public:
    ExportRow(const QSqlQuery& query, int statementColumns, double balance);
    QVariant value(int column) const;

private:
    const QSqlQuery& query_;
    int statementColumns_;
    double balance_;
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
                    const std::function<void(const ExportRow&)>& row);

} // namespace zelmar::reports
