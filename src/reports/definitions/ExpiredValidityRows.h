#pragma once

#include "reports/definitions/ListedProducts.h"

namespace zelmar::reports {

// In one transaction: rewrites the stock counter of every product expired before the date from its whole
// ledger, then reads the expired products whose counter is not 0 (code, name, unit, validity, stock, group),
// by group and then name.
std::vector<ListedProduct> rewriteAndReadExpiredProducts(Connection& connection, const QDate& before);

} // namespace zelmar::reports
