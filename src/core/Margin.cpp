/*
 * Computes the markup on cost: a cost of 80 and a price of 100 give 100 / 80 * 100 - 100 = 25.
 */
#include "core/Margin.h"

#include <cmath>

namespace zelmar {

std::optional<double> marginPercent(double cost, double salePrice)
{
    if (cost == 0.0 || !std::isfinite(cost) || !std::isfinite(salePrice))
        return std::nullopt;
    const double margin = salePrice / cost * 100 - 100;
    // Finite inputs can still overflow in the division.
    if (!std::isfinite(margin))
        return std::nullopt;
    return margin;
}

} // namespace zelmar
