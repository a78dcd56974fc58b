#pragma once

#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportLayout.h"

namespace zelmar::reports {

// Runs the layout over its rows and lays the bands out on pages: page header and column header at the top of
// each page, group headers and footers around the detail rows, the summary after the last row and the page
// footer at the bottom of each page. A band that does not fit above the page footer starts a new page.
// The bands' hooks run once per printed band, in page order.
ReportDocument renderReport(const ReportLayout& layout);

} // namespace zelmar::reports
