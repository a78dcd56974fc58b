#pragma once

#include "data/StockLookups.h"
#include "reports/engine/ReportLayout.h"

#include <QString>

#include <utility>
#include <vector>

namespace zelmar::reports {

// The pieces the order sheets (entry and issue orders, purchase orders) have in common.

constexpr double kSheetTitleFontPx = 24;

FontSpec sheetLabelFont();
FontSpec sheetValueFont();

// Label and value pairs two to a line, from `top` mm down the band; the height they take.
double addLabelledPairs(Band& band, const std::vector<std::pair<QString, QString>>& pairs, double top);

// The company's EMPRESA, ENDEREÇO, CIDADE, ESTADO, CNPJ and INSC ESTADUAL; the height it takes.
double addCompanyPairs(Band& band, const PartyAddress& company, double top);

// Signature lines side by side across the band at `y`, each with its caption under it (an empty caption
// leaves the line bare).
void addSignatureLines(Band& band, double width, double y, const std::vector<QString>& captions);

} // namespace zelmar::reports
