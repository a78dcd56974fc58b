/*
 * Describes the minimum-stock list as a ProductListFormat and leaves the building of the layout to
 * productListLayout. Each column joins a heading and its position with the place of its cell and a
 * function that takes the text from a product.
 */
#include "reports/definitions/MinimumStockLayout.h"

namespace zelmar::reports {

ReportLayout minimumStockLayout(std::vector<ListedProduct> rows, const ListingHeader& header)
{
    ProductListFormat format;
    format.subject = QStringLiteral("Estoque Minimo");
    // Figure cells are given by their right edge: endingAt(125.2) spans 113.0 to 125.2, around the
    // ATUAL heading at 114.3. An unset figure prints empty instead of 0.
    format.columns = {
        {QStringLiteral("CODIGO"), 2.1, {1.9}, [](const ListedProduct& p) { return p.code; }},
        {QStringLiteral("PRODUTO"), 21.2, {23.3}, [](const ListedProduct& p) { return p.name; }},
        {QStringLiteral("Und"), 93.1, {93.1}, [](const ListedProduct& p) { return p.unit; }},
        {QStringLiteral("ATUAL"), 114.3, endingAt(125.2), [](const ListedProduct& p) { return numberOrEmpty(p.generalStock, plainNumber); }},
        {QStringLiteral("MINIMO"), 133.3, endingAt(144.2), [](const ListedProduct& p) { return numberOrEmpty(p.minimum, plainNumber); }},
        {QStringLiteral("CUSTO"), 154.5, endingAt(165.3), [](const ListedProduct& p) { return numberOrEmpty(p.cost, plainNumber); }},
    };
    format.detailHeight = 7.9;
    format.handLine = std::pair{167.2, 192.9};
    format.exportFormats = {ExportFormat::Text, ExportFormat::Rtf, ExportFormat::Spreadsheet};
    return productListLayout(std::move(rows), format, GroupNames({}), header);
}

} // namespace zelmar::reports
