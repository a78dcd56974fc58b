#pragma once

#include "reports/definitions/ReportValues.h"
#include "reports/definitions/RowProgress.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace zelmar {
class Connection;
}

namespace zelmar::reports {

// One product of the monthly balance.
struct MonthlyBalanceRow {
    QString code;
    QString name;        // the first 35 characters, trimmed
    QString group;       // CLASSE
    QString ncm;         // cut to 8
    QString unit;        // cut to 2
    double previous = 0; // balance before the period
    double entries = 0;  // within the period
    double exits = 0;
    double unitValue = 0; // on the chosen basis
    double current() const { return previous + entries - exits; }
    double total() const { return current() * unitValue; }
};

struct MonthlyBalanceRequest {
    QDate start;
    QDate end;
    int group = 0; // 0: every group; otherwise products whose CLASSE reads as this number
    ValueBasis basis = ValueBasis::Cost;
    bool positiveOnly = true;
};

// The group number of the combo's first six characters; 0 (every group) when they are not a number.
int balanceGroupNumber(const QString& selected);

// Every product with a balance before the period or movement in it, ordered by group and code; products
// without a name are left out, a positive-only balance leaves out the products that end below zero.
// nullopt when the progress cancelled.
std::optional<std::vector<MonthlyBalanceRow>>
readMonthlyBalanceRows(Connection& connection, const MonthlyBalanceRequest& request, const RowProgress& progress = {});

} // namespace zelmar::reports
