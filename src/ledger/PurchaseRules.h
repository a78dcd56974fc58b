#pragma once

#include "data/PurchaseOrders.h"

#include <QString>

#include <optional>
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

// An order item as the item window's boxes hold it.
struct TypedOrderItem {
    QString code;
    QString quantity;
    QString cost;
    QString icm;
    QString ipi;
};
// The item to write: the product code normalised, a quantity, the cost (blank is 0) and the ICMS and IPI rates
// in whole percent, at most 1000 either way (blank is 0); nullopt when a box does not hold that. Whether the
// product is registered is for the caller to look up.
std::optional<OrderItemValues> orderItemValues(const TypedOrderItem& typed);

} // namespace zelmar
