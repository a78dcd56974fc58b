#pragma once

#include "reports/engine/ReportLayout.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace zelmar::reports {

// One line of the system log as the log report prints it.
struct LogReportRow {
    QString data;
    QString usuario;
    QString historico;
};

// The log report layout: a title band on the first page (title, company line, the time of printing and the
// column headings, ruled off below) and one detail line per log row, in the order given.
ReportLayout logReportLayout(std::vector<LogReportRow> rows, const QString& companyLine, const QDateTime& printedAt);

} // namespace zelmar::reports
