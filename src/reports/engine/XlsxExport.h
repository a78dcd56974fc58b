#pragma once

#include "reports/engine/ReportDocument.h"

#include <optional>

namespace zelmar::reports {

// Writes the document as an .xlsx workbook of one sheet: one row per line of text, in page order; a column
// for each distinct place across the page (to the millimetre, from the left margin), so texts placed alike
// on different lines share a column. Right-aligned texts that read as decimal numbers in the Brazilian
// form ("1.234,50", "-3,0") become numbers with as many decimals; everything else stays text. Bold texts
// stay bold.
void exportXlsx(const ReportDocument& document, const QString& path);

// The value of a right-aligned cell text written as "-1.234,50": optional minus, digits with optional
// thousands dots, a decimal comma and at least one decimal. The number of decimals comes with it.
struct CellNumber {
    double value = 0;
    int decimals = 0;
};
std::optional<CellNumber> cellNumber(QStringView text);

} // namespace zelmar::reports
