#pragma once

#include "data/GroupList.h"
#include "data/StockCounts.h"
#include "reports/engine/CompanyBlock.h"
#include "reports/engine/ReportLayout.h"

#include <QDateTime>

#include <vector>

namespace zelmar::reports {

// The review of a stock count before it is posted: each counted product by group with its expected and counted
// quantity, the difference and its value (MEDIO, or CUSTO where MEDIO is empty); the surplus and shortage of each
// group and of the count, and how many products were not counted (they are left as they are).
ReportLayout stockCountReviewLayout(const StockCount& count, const std::vector<GroupEntry>& groups,
                                    const CompanyRow& company, const QDateTime& printedAt);

} // namespace zelmar::reports
