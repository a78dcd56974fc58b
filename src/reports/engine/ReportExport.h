#pragma once

#include "reports/engine/ReportDocument.h"

namespace zelmar::reports {

// The save dialog's filter entry of a format ("Documento PDF (*.pdf)") and its file suffix ("pdf").
QString exportFilter(ExportFormat format);
QString exportSuffix(ExportFormat format);

// Writes the document in the format. Throws ZelmarError when the file cannot be written.
void exportDocument(const ReportDocument& document, ExportFormat format, const QString& path);

} // namespace zelmar::reports
