#pragma once

#include "reports/definitions/CompanyHeader.h"
#include "reports/definitions/MovementCardRows.h"
#include "reports/engine/ReportLayout.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace zelmar::reports {

// The movement card layout: one line per ledger row of the product and the period's entry and exit totals.
// `productLine` is "PRODUTO  : " and the product's name.
ReportLayout movementCardLayout(std::vector<MovementCardRow> rows, const CompanyRow& company,
                                const QString& productLine, const QDateTime& printedAt);

} // namespace zelmar::reports
