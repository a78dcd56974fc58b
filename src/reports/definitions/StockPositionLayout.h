#pragma once

#include "reports/definitions/CompanyHeader.h"
#include "reports/definitions/StockPositionRows.h"
#include "reports/engine/ReportLayout.h"

#include <QString>

#include <vector>

namespace zelmar::reports {

// The stock position layout: one line per product grouped by CLASSE (with the group's name), the group's
// stock and value under each group and the value of the whole stock in the summary. `dateText` is the date as
// typed, `valueHeading` the heading of the unit value column.
ReportLayout stockPositionLayout(std::vector<StockPositionRow> rows, const CompanyRow& company, const QString& dateText,
                                 const QString& valueHeading);

} // namespace zelmar::reports
