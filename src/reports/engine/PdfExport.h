#pragma once

#include "reports/engine/ReportDocument.h"

namespace zelmar::reports {

// Writes the document as a PDF with real (searchable) text, painted by the same code as the preview.
void exportPdf(const ReportDocument& document, const QString& path);

} // namespace zelmar::reports
