/*
 * Describes the list of expired products to productListLayout: the title, the print stamp, and for
 * each column its places and the function that takes the cell text from a product.
 */
#include "reports/definitions/ExpiredValidityLayout.h"

#include "core/DateText.h"
#include "reports/definitions/ReportValues.h"

namespace zelmar::reports {

ReportLayout expiredValidityLayout(std::vector<ListedProduct> rows, const ListingHeader& header)
{
    ProductListFormat format;
    format.subject = QStringLiteral("Relatório produtos com validade vencida");
    format.titleX = 27.5;
    format.stamp = PrintedStamp{143.9, 156.6, 11};
    format.columns = {
        {QStringLiteral("CODIGO"), 2.1, {1.9}, [](const ListedProduct& p) { return p.code; }},
        {QStringLiteral("PRODUTO"), 21.2, {21.2}, [](const ListedProduct& p) { return p.name; }},
        {QStringLiteral("Unidade"), 114.3, {113.8}, [](const ListedProduct& p) { return p.unit; }},
        {QStringLiteral("Validade"), 129.1, {128.6}, [](const ListedProduct& p) { return formatShortDate(p.validity); }},
        {QStringLiteral("Estoque"), 163.0, endingAt(179.2),
         [](const ListedProduct& p) {
             // The stock is optional and must be tested before it is read. The test is for
             // presence and not for value, so a stock of 0 still goes to numberCell.
             return p.stock ? numberCell(QStringLiteral("0.0"), *p.stock) : QString();
         }},
    };
    return productListLayout(std::move(rows), format, GroupNames({}), header);
}

} // namespace zelmar::reports
