#pragma once

#include "reports/definitions/CompanyHeader.h"
#include "reports/definitions/MonthlyBalanceRows.h"
#include "reports/engine/ReportLayout.h"

#include <QString>

#include <vector>

namespace zelmar::reports {

// The monthly balance layout: one line per product grouped by CLASSE, the group's entries, exits and value
// under each group and the value of the whole stock in the summary. `period` is the two typed dates joined by
// " a ", `valueHeading` the heading of the unit value column.
ReportLayout monthlyBalanceLayout(std::vector<MonthlyBalanceRow> rows, const CompanyRow& company, const QString& period,
                                  const QString& valueHeading);

} // namespace zelmar::reports
