#pragma once

#include "reports/definitions/ListedProducts.h"

namespace zelmar::reports {

// The general product list: code, name, unit and group of the products of a group ("000000": all), by group
// and then code or name.
std::vector<ListedProduct> readGeneralListRows(Connection& connection, const QString& group, bool byName);

} // namespace zelmar::reports
