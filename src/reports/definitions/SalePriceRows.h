#pragma once

#include "reports/definitions/ListedProducts.h"

namespace zelmar::reports {

// The sale price table: code, reference, name, unit, sale price and group of the products of a group
// ("000000": all), by group and then name.
std::vector<ListedProduct> readSalePriceRows(Connection& connection, const QString& group);

} // namespace zelmar::reports
