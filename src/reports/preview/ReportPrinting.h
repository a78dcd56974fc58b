#pragma once

#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportLayout.h"

class QPrinter;
class QWidget;

namespace zelmar::reports {

// Prints the document on the printer: the printer's page range when one is chosen, otherwise every page, with
// a progress dialog page by page whose "Cancelar" aborts the job. Throws ZelmarError when printing fails.
void printDocument(const ReportDocument& document, QPrinter& printer, QWidget* parent);

// Renders the layout and prints it directly on the default printer. Throws ZelmarError when no printer is
// installed or none is the default.
void printReport(const ReportLayout& layout, QWidget* parent);

} // namespace zelmar::reports
