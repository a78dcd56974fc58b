#pragma once

#include <QStringList>
#include <QVariantMap>

#include <optional>

class QObject;

namespace zelmar {

class Connection;
class Dataset;

// The datasets the product windows work on, each a child of `parent` and not yet open, each reading only the
// columns its window shows or uses.

// The one product the register shows and edits, parameter ID; a new row numbered from PRODUTO.
Dataset* productToEdit(Connection& connection, QObject* parent);
// Columns (fixed names) of the first product with exactly this code; nullopt when there is none.
std::optional<QVariantMap> productColumnsByCode(Connection& connection, const QString& code,
                                                const QStringList& columns);
// The supplier links of one product, parameter CODIGO.
Dataset* supplierLinksOfProduct(Connection& connection, QObject* parent);
// The photo rows of one product, parameter CODIGO; new rows numbered from FOTO.
Dataset* photosOfProduct(Connection& connection, QObject* parent);
// The groups and the suppliers, to pick from.
Dataset* groupsToRead(Connection& connection, QObject* parent);
Dataset* suppliersToRead(Connection& connection, QObject* parent);
// Every supplier link, by product and then supplier, where links are deleted.
Dataset* allSupplierLinks(Connection& connection, QObject* parent);

} // namespace zelmar
