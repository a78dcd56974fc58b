#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace zelmar {

class Connection;

// Which supplier delivers which product: one link per supplier and product.

bool isSupplierLinked(Connection& connection, int supplier, const QString& productCode);

// Links the supplier, under its name, to the product unless the two are linked already; the link gets its
// ID from ForProd and the date given, if any. True when a link was added.
bool linkSupplierOnce(Connection& connection, int supplier, const QString& supplierName, const QString& productCode,
                      const std::optional<QDate>& date = std::nullopt);

} // namespace zelmar
