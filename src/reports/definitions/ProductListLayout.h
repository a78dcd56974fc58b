#pragma once

#include "reports/definitions/ListedProducts.h"
#include "reports/definitions/ListingParts.h"
#include "reports/definitions/ProductFactsByCode.h"
#include "reports/engine/ReportLayout.h"

#include <functional>
#include <optional>
#include <vector>

namespace zelmar::reports {

// One column of a product list: its heading and the cell of each product.
struct ProductListColumn {
    QString heading;
    double headingX = 0;
    Place cell;
    std::function<QString(const ListedProduct&)> text;
};

// Where the page header prints the time of printing: "DATA" (when it has a place) and the date, with the time
// or without.
struct PrintedStamp {
    std::optional<double> labelX;
    double valueX = 0;
    double y = 0;
    bool withTime = true;
};

// What sets one product list apart: its title, fonts, columns, group header and detail band. The lists share
// the rest: Letter paper, the company block, a group on CLASSE, one detail band per product in the order given.
struct ProductListFormat {
    QString subject; // the title after "Controle de Zelmar - "
    double titleX = 67.7;
    FontSpec titleFont = FontSpec::pixels(QStringLiteral("Arial"), 17, true);
    std::optional<PrintedStamp> stamp;
    FontSpec headingFont = FontSpec::pixels(QStringLiteral("Arial"), 11);
    FontSpec cellFont = FontSpec::pixels(QStringLiteral("Arial"), 11);
    std::vector<ProductListColumn> columns;
    GroupCaption group;
    // The group's name beside its code: where, and what stands for a code no group has.
    std::optional<double> groupNameX;
    QString unknownGroup;
    double groupFooterHeight = 4.2;
    double detailHeight = 3.7;
    // A line along the detail band for what is written by hand, from x to x.
    std::optional<std::pair<double, double>> handLine;
    std::vector<ExportFormat> exportFormats{ExportFormat::Pdf, ExportFormat::Text, ExportFormat::Rtf,
                                            ExportFormat::Spreadsheet};
};

ReportLayout productListLayout(std::vector<ListedProduct> rows, const ProductListFormat& format,
                               const GroupNames& groups, const ListingHeader& header);

// A number as it is, with the locale's decimal separator and no more decimals than it needs (up to six).
QString plainNumber(double value);

} // namespace zelmar::reports
