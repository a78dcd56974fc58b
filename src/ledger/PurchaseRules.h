#pragma once

#include "data/PurchaseOrders.h"

#include <vector>

namespace zelmar {

// An order's totals: the items' quantity × cost, the IPI on them, and the two together. ICMS enters none.
struct OrderTotals {
    double items = 0; // "Pedido"
    double ipi = 0;
    double total() const { return items + ipi; }
};
OrderTotals orderTotals(const std::vector<OrderItem>& items);

// The unit cost an order line is received at: its cost with the IPI on it.
double receivedUnitCost(double cost, int ipi);

} // namespace zelmar
