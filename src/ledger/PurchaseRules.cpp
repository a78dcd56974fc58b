#include "ledger/PurchaseRules.h"

namespace zelmar {

OrderTotals orderTotals(const std::vector<OrderItem>& items)
{
    OrderTotals totals;
    for (const OrderItem& item : items) {
        totals.items += item.total();
        if (item.ipi != 0)
            totals.ipi += item.total() * item.ipi / 100.0;
    }
    return totals;
}

double receivedUnitCost(double cost, int ipi) { return ipi != 0 ? cost * (1 + ipi / 100.0) : cost; }

} // namespace zelmar
