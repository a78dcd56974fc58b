/*
 * Describes the general product list to productListLayout with three columns: code, name and unit.
 * Unlike the count sheet and the expired list, it passes on the group names it is given.
 */
#include "reports/definitions/GeneralListLayout.h"

namespace zelmar::reports {

ReportLayout generalListLayout(std::vector<ListedProduct> rows, const GroupNames& groups, const ListingHeader& header)
{
    ProductListFormat format;
    format.subject = QStringLiteral("Listagem Geral dos Produtos");
    format.stamp = PrintedStamp{112.2, 124.9, 19};
    format.columns = {
        {QStringLiteral("CODIGO"), 2.1, endingAt(15.0), [](const ListedProduct& p) { return p.code; }},
        {QStringLiteral("PRODUTO"), 16.9, {16.9}, [](const ListedProduct& p) { return p.name; }},
        {QStringLiteral("Unidade"), 146.1, {146.1}, [](const ListedProduct& p) { return p.unit; }},
    };
    // This and the text for an unknown group go with the group names handed over below.
    format.groupNameX = 46.0;
    format.unknownGroup = QStringLiteral("-");
    format.groupFooterHeight = 10.6;
    return productListLayout(std::move(rows), format, groups, header);
}

} // namespace zelmar::reports
