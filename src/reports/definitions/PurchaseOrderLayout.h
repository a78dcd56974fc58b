#pragma once

#include "data/PurchaseOrders.h"
#include "data/StockLookups.h"
#include "reports/engine/ReportLayout.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace zelmar::reports {

// What the purchase order sheet prints of one order.
struct PurchaseOrderSheet {
    PartyAddress company;
    PartyAddress supplier; // empty when the order names no supplier the register has
    int number = 0;
    std::optional<QDate> date;
    std::optional<QDate> delivery;
    QString term;
    QString observation;
    std::vector<OrderItem> items;
};

// The purchase order (TFormCompraQui), A4: a title band on the first page with "PEDIDO DE COMPRAS", the company,
// the order number, the supplier, the dates, term and observation and the column headings; one line per item
// (code, name, quantity, cost, ICMS, IPI); a summary with the order's totals
// (orderTotals) as SUB-TOTAL, IPI and TOTAL, and the signature boxes
// "Compras" and "Gerência".
ReportLayout purchaseOrderLayout(PurchaseOrderSheet sheet);

} // namespace zelmar::reports
