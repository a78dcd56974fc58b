#pragma once

#include "ledger/LedgerBalance.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

namespace zelmar {

class Connection;

// One product's ledger sums over a period, its code trimmed as the reports look it up.
struct ProductLedgerSums {
    QString code;
    LedgerSums sums;
};

// The sums of every product over the ledger rows dated from `from` to `to`, both included, through one grouped
// statement: a report's balances cost one pass over the ledger, not one query per product. Rows whose codes
// differ only by blanks are added together. Unordered.
std::vector<ProductLedgerSums> ledgerSumsByProduct(Connection& connection, const QDate& from, const QDate& to);

// The statement behind it, parameters :INICIO and :FIM, columns CODIGO, TENT and TSAI. It walks the date index
// and sorts the period's rows by code: grouping on the (CODIGO, DATA) index, which Firebird picks for a GROUP BY
// whatever the statistics, visits a ledger whose products are scattered page by page in random order.
QString ledgerSumsByProductSql();

// The full ledger sums of every code (all its rows, whatever their date) through one grouped pass that reads the
// ledger in its natural order, keyed by the code as the database compares codes: without its trailing blanks.
// Rows without a code are left out.
QHash<QString, LedgerSums> fullLedgerSumsByCode(Connection& connection);
// The key of `code` there.
QString ledgerCodeKey(const QString& code);

} // namespace zelmar
