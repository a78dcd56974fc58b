/*
 * Computes a purchase order's totals and received unit cost, and reads the item window's boxes
 * into values. The reading helpers answer nullopt for text they do not accept, and orderItemValues
 * gives an item only when all the boxes pass, so a caller never gets a half-read one.
 */
#include "ledger/PurchaseRules.h"

#include "core/NumberFormat.h"
#include "core/ProductCode.h"

#include <cmath>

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

namespace {

std::optional<double> finiteNumber(const QString& text)
{
    const std::optional<double> number = parseNumber(text);
    // Infinity and NaN are refused like text that is no number, so they cannot reach the stored
    // amounts.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

// Rates are stored as whole percentages.
std::optional<int> wholeRate(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    const std::optional<double> number = finiteNumber(text);
    // 12.0 passes as 12 and 12.5 is refused. The bound also keeps the conversion to int below
    // within range.
    if (!number || *number != std::round(*number) || std::abs(*number) > 1000)
        return std::nullopt;
    return int(*number);
}

} // namespace

std::optional<OrderItemValues> orderItemValues(const TypedOrderItem& typed)
{
    const QString code = normaliseProductCode(typed.code);
    const std::optional<double> quantity = finiteNumber(typed.quantity);
    const std::optional<double> cost = typed.cost.trimmed().isEmpty() ? 0.0 : finiteNumber(typed.cost);
    const std::optional<int> icm = wholeRate(typed.icm);
    const std::optional<int> ipi = wholeRate(typed.ipi);
    if (code.isEmpty() || !quantity || !cost || !icm || !ipi)
        return std::nullopt;
    return OrderItemValues{code, *quantity, *cost, *icm, *ipi};
}

} // namespace zelmar
