#pragma once

#include <QString>

namespace zelmar {

class Connection;

// Which supplier delivers which product: one link per supplier and product.

bool isSupplierLinked(Connection& connection, int supplier, const QString& productCode);

// Links the supplier, under its name, to the product unless the two are linked already; the link gets its
// ID from ForProd and no date. True when a link was added.
bool linkSupplierOnce(Connection& connection, int supplier, const QString& supplierName, const QString& productCode);

} // namespace zelmar
