#pragma once

#include <QString>

#include <vector>

namespace zelmar {

class Connection;

// A product as its labels show it.
struct LabelProduct {
    QString code;
    QString name;
    double price = 0; // VALOR, 0 when unset
};

// The products whose CODIGO lies between the two codes, both included, compared as text; in code order.
std::vector<LabelProduct> readLabelProducts(Connection& connection, const QString& first, const QString& last);

// The first and the last product code in code order; empty texts when there is no product.
struct ProductCodeRange {
    QString first;
    QString last;
};
ProductCodeRange readProductCodeRange(Connection& connection);

} // namespace zelmar
