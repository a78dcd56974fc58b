/*
 * Describes a five-column price table as a ProductListFormat and leaves the building of the layout
 * to productListLayout. The rows are moved on to it, and the column functions pick each cell's
 * text from a product.
 */
#include "reports/definitions/SalePriceLayout.h"

#include "reports/definitions/ReportValues.h"

namespace zelmar::reports {

ReportLayout salePriceLayout(std::vector<ListedProduct> rows, const GroupNames& groups, const ListingHeader& header)
{
    ProductListFormat format;
    format.subject = QStringLiteral("Tabela de Venda");
    format.titleX = 59.3;
    format.stamp = PrintedStamp{std::nullopt, 177.8, 7, false};
    format.headingFont = FontSpec::pixels(QStringLiteral("Lucida Console"), 12);
    format.cellFont = format.headingFont;
    // The three text columns start at the x of their heading, while the code and the price are
    // placed through endingAt. A column moved here needs both positions changed.
    format.columns = {
        {QStringLiteral("CODIGO"), 2.1, endingAt(23.6), [](const ListedProduct& p) { return p.code; }},
        {QStringLiteral("REF."), 25.4, {25.4, 0, 20.0}, [](const ListedProduct& p) { return p.reference; }},
        {QStringLiteral("PRODUTO"), 46.6, {46.6}, [](const ListedProduct& p) { return p.name; }},
        {QStringLiteral("Und"), 143.9, {143.9}, [](const ListedProduct& p) { return p.unit; }},
        {QStringLiteral("VENDA"), 160.9, endingAt(186.2),
         [](const ListedProduct& p) { return numberOrEmpty(p.sale, moneyCell); }},
    };
    format.group.codeX = 36.0;
    format.groupNameX = 49.5;
    format.detailHeight = 4.2;
    return productListLayout(std::move(rows), format, groups, header);
}

} // namespace zelmar::reports
