#pragma once

#include "reports/definitions/ListedProducts.h"

namespace zelmar::reports {

// The products whose stock counter (ESTGERAL) is below their minimum, strictly, by group and then name.
std::vector<ListedProduct> readMinimumStockRows(Connection& connection);

} // namespace zelmar::reports
