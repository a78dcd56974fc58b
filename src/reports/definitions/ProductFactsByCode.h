#pragma once

#include "data/GroupList.h"
#include "reports/definitions/ReportValues.h"

#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

class QSqlQuery;

namespace zelmar {
class Connection;
}

namespace zelmar::reports {

// The product columns the movement reports print beside a ledger sum.
struct ProductFacts {
    QString code;
    QString name;
    QString unit;
    QString location;
    QString group; // CLASSE
    double cost = 0;
    double sale = 0;
    double average = 0;

    double value(ValueBasis basis) const;
};

// The columns a statement selects for them, of the product table under `alias` ("P.CODIGO, P.NOME, ..."), and
// the facts read back from the statement's column `first` on. A row without its product (a LEFT JOIN that
// found none) gives empty facts.
QString productFactColumns(const QString& alias);
ProductFacts productFactsAt(const QSqlQuery& query, int first);

// Keyed by the trimmed product code; a code met twice keeps its first row.
using ProductFactsByCode = std::unordered_map<QString, ProductFacts>;

// The products linked to the supplier.
ProductFactsByCode readSupplierProductFacts(Connection& connection, int supplier);

// The product of a code, or nullptr when the code names none.
const ProductFacts* findProduct(const ProductFactsByCode& products, const QString& code);

// Group names by group code, for the group headers that name the group of a CLASSE text.
class GroupNames {
public:
    explicit GroupNames(const std::vector<GroupEntry>& groups);
    // The name of the group whose code equals the text as a number; nullopt when none has it.
    std::optional<QString> nameOf(const QString& groupCode) const;

private:
    std::unordered_map<int, QString> names_;
};

GroupNames readGroupNames(Connection& connection);

} // namespace zelmar::reports
