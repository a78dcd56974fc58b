#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <vector>

namespace zelmar {
class Connection;
}

namespace zelmar::reports {

// A product as the product lists print it; each list reads only the columns it prints and leaves the others
// empty.
struct ListedProduct {
    QString code;
    QString reference;
    QString name;
    QString unit;
    QString location;
    QString colour;
    QString group; // CLASSE
    QString supplier;
    double sale = 0;
    double cost = 0;
    double minimum = 0;
    double generalStock = 0; // ESTGERAL
    double stock = 0;        // ESTOQUE
    QDate validity;
};

// The rows of a product statement whose columns keep their PRODUTOS names (CODIGO, NOME, ...), in the order
// the statement gives; an unset value reads as empty or 0.
std::vector<ListedProduct> readListedProducts(Connection& connection, const QString& sql, const QVariantMap& params = {});

// The group filter of a list: " WHERE CLASSE = :CLASSE" with its parameter for one group, nothing for
// "000000" (every group).
struct GroupCondition {
    QString sql;
    QVariantMap params;
};
GroupCondition groupCondition(const QString& group);

} // namespace zelmar::reports
