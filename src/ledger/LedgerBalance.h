#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace zelmar {

class Connection;

// The first day the balance to date counts.
QDate ledgerStartDate();

// What a product's ledger rows add up to; unset quantities count as 0, a product without rows has 0.
struct LedgerSums {
    double entries = 0; // tent
    double exits = 0;   // tsai
    double balance() const { return entries - exits; }
};

// Rows dated from 1 January 2001 to the closing date, both included; rows without a date never count.
LedgerSums ledgerSumsToDate(Connection& connection, const QString& code, const QDate& closingDate);
// The same for many products, in the order of the codes, through one statement prepared once in one
// transaction (the open one, if any): a report's balances pay for one commit, not one per product.
std::vector<LedgerSums> ledgerSumsToDate(Connection& connection, const QStringList& codes, const QDate& closingDate);
// Every row of the product, whatever its date.
LedgerSums fullLedgerSums(Connection& connection, const QString& code);

// The statements behind them, parameters :CODIGO (and :INICIO, :FIM), columns TSAI and TENT. They name
// the ledger's (CODIGO, DATA) index, so the cost stays with the product's own rows whatever the
// statistics of a fresh database say.
QString ledgerSumsToDateSql();
QString fullLedgerSumsSql();

} // namespace zelmar
