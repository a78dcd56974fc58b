#pragma once

#include "data/LabelProducts.h"
#include "labels/LabelTable.h"
#include "reports/engine/ReportLayout.h"

#include <QString>

#include <vector>

namespace zelmar {

// The large labels (name, code with its price, Code 39) on an A4 label sheet, one band a row of the table and
// the first `perLine` cells of each row; `geometry` as layoutGeometry gives it for etiqueta1.INI. With fewer
// than 9 rows the page ends 20 pixels below the last row.
reports::ReportLayout largeLabelLayout(std::vector<LabelRow> rows, int perLine, const std::vector<int>& geometry);

// The simple labels (the first 15 characters of the name and Code 39), five across an A4 sheet; `geometry`
// as layoutGeometry gives it for etiqueta2.INI.
reports::ReportLayout simpleLabelLayout(std::vector<LabelRow> rows, const std::vector<int>& geometry);

// One thermal label a page of 110.3 x 63.5 mm: the company, the product's name and code and its Code 39;
// `copies` labels of each product, one after the other, the products in the order given.
reports::ReportLayout thermalLabelLayout(std::vector<LabelProduct> products, int copies, const QString& companyName);

} // namespace zelmar
