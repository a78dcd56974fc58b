#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>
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
    // Numbers the register left unset stay unset, and print empty.
    std::optional<double> sale;
    std::optional<double> cost;
    std::optional<double> minimum;
    std::optional<double> generalStock; // ESTGERAL
    std::optional<double> stock;        // ESTOQUE; the count sheet's balance
    QDate validity;
};

// The rows of a product statement whose columns keep their PRODUTOS names (CODIGO, NOME, ...), in the order
// the statement gives; an unset text reads as empty.
std::vector<ListedProduct> readListedProducts(Connection& connection, const QString& sql, const QVariantMap& params = {});

// The group filter of a list: " WHERE CLASSE = :CLASSE" with its parameter for one group, nothing for
// "000000" (every group).
struct GroupCondition {
    QString sql;
    QVariantMap params;
};
GroupCondition groupCondition(const QString& group);

// A number cell of a list: the number as `format` writes it, or empty when it is unset.
QString numberOrEmpty(const std::optional<double>& value, QString (*format)(double));

} // namespace zelmar::reports
