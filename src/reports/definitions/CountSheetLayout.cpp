/*
 * Describes the count sheet as a ProductListFormat and hands it to productListLayout together with
 * the rows. Each column pairs the place of its heading with the place of its cells and a function
 * that takes the cell text from a product.
 */
#include "reports/definitions/CountSheetLayout.h"

#include "reports/definitions/ReportValues.h"

namespace zelmar::reports {

ReportLayout countSheetLayout(std::vector<ListedProduct> rows, const ListingHeader& header)
{
    ProductListFormat format;
    format.subject = QStringLiteral("Contar Estoque");
    format.titleX = 52.9;
    format.titleFont = FontSpec::pixels(QStringLiteral("Lucida Console"), 17, true);
    format.headingFont = FontSpec::pixels(QStringLiteral("Lucida Console"), 9);
    format.cellFont = format.headingFont;
    // Code, minimum and balance are placed by the edge where they end, the other columns by the x
    // where they start.
    format.columns = {
        {QStringLiteral("CODIGO"), 2.1, endingAt(17.2), [](const ListedProduct& p) { return p.code; }},
        {QStringLiteral("PRODUTO"), 21.2, {21.2}, [](const ListedProduct& p) { return p.name; }},
        {QStringLiteral("LOCAL"), 82.5, {82.5}, [](const ListedProduct& p) { return p.location; }},
        {QStringLiteral("Und"), 97.4, {97.4}, [](const ListedProduct& p) { return p.unit; }},
        {QStringLiteral("FORNEC."), 112.2, {112.2}, [](const ListedProduct& p) { return p.supplier; }},
        {QStringLiteral("MINIMO"), 131.2, endingAt(145.8), [](const ListedProduct& p) { return numberOrEmpty(p.minimum, quantityCell); }},
        {QStringLiteral("ATUAL"), 150.3, endingAt(162.7), [](const ListedProduct& p) { return numberOrEmpty(p.stock, quantityCell); }},
    };
    format.detailHeight = 7.9;
    // Starts right of the last column, whose cells end at 162.7, so the line does not cross the
    // printed balance.
    format.handLine = std::pair{165.1, 192.9};
    return productListLayout(std::move(rows), format, GroupNames({}), header);
}

} // namespace zelmar::reports
