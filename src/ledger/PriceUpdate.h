#pragma once

#include <QString>

namespace zelmar {

class Connection;

// The product column a price update changes: the sale price VALOR or the cost CUSTO.
enum class PriceColumn { Sale, Cost };

// The group code that stands for every product.
QString allGroupsCode();

// Multiplies the column of every product of the group (CLASSE equal to the six-digit group code; allGroupsCode()
// for every product) by 1 + percent/100, unrounded; an empty column becomes 0. One statement in one
// transaction: every product or none. Returns how many products changed.
int updatePrices(Connection& connection, PriceColumn column, double percent, const QString& groupCode);

} // namespace zelmar
