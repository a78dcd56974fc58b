#pragma once

#include <optional>

namespace zelmar {

// The margin of a sale price over its cost, in percent; none without a cost or when the figure is beyond
// any number (a tiny cost against a huge price), so a window never shows "inf" or "nan".
std::optional<double> marginPercent(double cost, double salePrice);

} // namespace zelmar
