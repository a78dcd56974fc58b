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

// One product's exits to a cost centre over the period.
struct CostCentreExitRow {
    QString code;
    QString name; // first 30 characters
    double unitValue = 0;
    double exits = 0;
    QString group; // the product's CLASSE
};

// The cost-centre list: six-digit code, "  -  " and the name, in table order.
QStringList costCentreChoices(Connection& connection);
// The cost centre of a list entry: its first six characters; 0 means every cost centre.
int costCentreOfChoice(const QString& choice);

// Exits of the period (both days included) per product, of one cost centre or of all of them (0), by group
// and then name. A ledger code without its product keeps empty product columns and the unit value 0.
std::vector<CostCentreExitRow> readCostCentreExitRows(Connection& connection, const QDate& from, const QDate& to,
                                                      int costCentre, ValueBasis basis);

// The grouped statement they are read from (each product's code and exits): parameters :INICIO, :FIM and,
// for one cost centre, :CCUSTO.
QString costCentreExitSumsSql(bool oneCostCentre);

} // namespace zelmar::reports
