#pragma once

#include "reports/definitions/ReportValues.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace zelmar {
class Connection;
}

namespace zelmar::reports {

// A product linked to the supplier and its entries and exits over the period, whoever supplied them.
struct SupplierMovementRow {
    QString code;
    QString name; // first 30 characters
    QString unit;
    double entries = 0;
    double exits = 0;
    double unitValue = 0;
    QString group;
};

// The supplier list: five-digit code, " - " and the name, in table order.
QStringList supplierChoices(Connection& connection);
int supplierOfChoice(const QString& choice); // its first five characters

// Every product linked to the supplier once, with or without movement in the period (both days included), by
// group and then name.
std::vector<SupplierMovementRow> readSupplierMovementRows(Connection& connection, const QDate& from, const QDate& to,
                                                          int supplier, ValueBasis basis);

// The grouped statement behind them: parameters :FORNE, :INICIO and :FIM.
QString supplierMovementSql();

} // namespace zelmar::reports
