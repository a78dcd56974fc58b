#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zelmar {

class Connection;

// What the single-item movement window shows of a product.
struct ProductForMovement {
    QString code;
    QString name;
    double cost = 0;  // CUSTO
    int supplier = 0; // FORNECEDOR, the product's usual supplier
    QString location; // LOCACAO
};
std::optional<ProductForMovement> readProductForMovement(Connection& connection, const QString& code);

// The names of the suppliers linked to a product, in table order.
QStringList linkedSupplierNames(Connection& connection, const QString& productCode);

// The name of a supplier, client or cost centre by its code; nothing when there is none of that code.
std::optional<QString> supplierName(Connection& connection, int code);
std::optional<QString> clientName(Connection& connection, int code);
std::optional<QString> costCentreName(Connection& connection, int code);

// A cost centre (GENERO row) as the movement windows pick it.
struct CostCentreEntry {
    int code = 0;
    QString name;
};
// Every cost centre, in table order.
std::vector<CostCentreEntry> readCostCentres(Connection& connection);

} // namespace zelmar
