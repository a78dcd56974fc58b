#pragma once

#include "reports/engine/ReportDocument.h"

namespace zelmar::reports {

// Writes the document as plain UTF-8 text: each page as its character grid, lines ended by CR LF, a form feed
// before every page but the first.
void exportText(const ReportDocument& document, const QString& path);

} // namespace zelmar::reports
