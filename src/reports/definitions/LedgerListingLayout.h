#pragma once

#include "reports/definitions/CompanyHeader.h"
#include "reports/definitions/LedgerListingRows.h"
#include "reports/engine/ReportLayout.h"

#include <QString>

#include <vector>

namespace zelmar::reports {

// The entry listing: one line per entry row, the sum of value × quantity in the summary. `period` is the two
// typed dates joined by " a ".
ReportLayout entryListingLayout(std::vector<LedgerListingRow> rows, const CompanyRow& company, const QString& period);

// The exit listing: one line per exit row, no totals. `period` is the first typed date.
ReportLayout exitListingLayout(std::vector<LedgerListingRow> rows, const CompanyRow& company, const QString& period);

} // namespace zelmar::reports
