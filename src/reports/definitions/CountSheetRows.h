#pragma once

#include "reports/definitions/ListedProducts.h"

namespace zelmar::reports {

struct CountSheetChoice {
    QString group;               // "000000": every group
    bool byName = false;         // "Alfabetica", else by code
    bool onlyWithBalance = false; // "Somente com saldos": leaves out a balance of 0
};

// The count sheet: every product of the group with ledger rows from 1 January 2001 to `today`, its balance
// there in `stock`, by group and then code or name.
std::vector<ListedProduct> readCountSheetRows(Connection& connection, const CountSheetChoice& choice, const QDate& today);

// The grouped statement of the balances: parameters :INICIO and :FIM.
QString countSheetBalancesSql();

} // namespace zelmar::reports
