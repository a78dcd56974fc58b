#pragma once

#include "reports/definitions/CompanyHeader.h"
#include "reports/definitions/InventoryRows.h"
#include "reports/engine/ReportLayout.h"

#include <QString>

#include <vector>

namespace zelmar::reports {

// The inventory layout: one line per product grouped by CLASSE, each group's value and the value of the whole
// stock; its pages are numbered from 0002. `dateText` is the inventory date as typed.
ReportLayout inventoryLayout(std::vector<InventoryRow> rows, const CompanyRow& company, const QString& dateText,
                             const QString& basisLabel);

} // namespace zelmar::reports
