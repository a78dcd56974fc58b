#pragma once

#include <QDate>
#include <QString>

namespace zelmar {

class Connection;

// Sets the stock counter (ESTOQUE) of every product whose validity date is earlier than `before` to what its
// whole ledger adds up to (entries less exits, whatever their dates; 0 without rows), in one statement, so the
// counters are written all or none. Runs in the open transaction, if any. The number of products rewritten.
int rewriteExpiredStock(Connection& connection, const QDate& before);

// The statement behind it, parameter :DATA.
QString rewriteExpiredStockSql();

} // namespace zelmar
