#pragma once

#include "reports/definitions/LogRows.h"
#include "reports/engine/ReportLayout.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace zelmar::reports {

// The log report layout: a title band on the first page (title, company line, the time of printing and the
// column headings, ruled off below) and one detail line per log row (date, operator, history), in the order
// given.
ReportLayout logReportLayout(std::vector<LogRow> rows, const QString& companyLine, const QDateTime& printedAt);

} // namespace zelmar::reports
