#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zelmar {

class Connection;

// What the movement and order windows show of a product they look up by its code.
struct ProductFacts {
    QString code;
    QString name;
    QString unit;
    double cost = 0;      // CUSTO
    double salePrice = 0; // VALOR
    double stock = 0;     // ESTGERAL
    int supplier = 0;     // FORNECEDOR, the usual supplier
    QString location;     // LOCACAO
};

// Exact look-ups by code; nullopt when the register has no such row (of two rows with one code, the first).
std::optional<ProductFacts> findProduct(Connection& connection, const QString& code);
// The names of the suppliers linked to a product, in table order.
QStringList linkedSupplierNames(Connection& connection, const QString& productCode);
std::optional<QString> supplierName(Connection& connection, int code);
std::optional<QString> clientName(Connection& connection, int code);
std::optional<QString> costCentreName(Connection& connection, int code);

struct CostCentreEntry {
    int code = 0;
    QString name;
};
// Every cost centre in table order, as the pickers list them.
std::vector<CostCentreEntry> readCostCentres(Connection& connection);

// EMPRESA.VENDA not 0: the sale price a movement window proposes follows the cost typed.
bool saleFollowsCost(Connection& connection);

// A name-and-address block as the order layouts print it (a company, a supplier).
struct PartyAddress {
    QString name;
    QString address;
    QString city;
    QString state;
    QString cnpj;
    QString stateRegistration;
};
PartyAddress companyAddress(Connection& connection); // empty without a company row
std::optional<PartyAddress> supplierAddress(Connection& connection, int code);

} // namespace zelmar
