/*
 * Turns a list of products and a format into a finished report layout, and formats plain numbers
 * for its cells. The same column list drives the headings and the detail cells, which keeps them
 * in step. Cell texts are callbacks over the shared rows, evaluated per product and not while the
 * layout is built. Rows are neither sorted nor regrouped here, so products of one group have to
 * arrive together.
 */
#include "reports/definitions/ProductListLayout.h"

#include "reports/definitions/CompanyHeader.h"

#include <QLocale>

namespace zelmar::reports {

ReportLayout productListLayout(std::vector<ListedProduct> rows, const ProductListFormat& format,
                               const GroupNames& groups, const ListingHeader& header)
{
    // The callbacks below share this row storage, which lets them go on reading it after this
    // function has returned.
    const auto lines = shareRows(std::move(rows));

    ReportLayout layout;
    layout.title = QStringLiteral("Controle de Zelmar - ") + format.subject;
    layout.page = PageSetup::letter();
    layout.exportFormats = format.exportFormats;
    layout.rows.count = int(lines->size());

    Band& page = layout.pageHeader;
    page.height = 24.1;
    page.text({format.titleX, 0}, layout.title, format.titleFont);
    addCompanyBlock(page, header.company);
    if (format.stamp) {
        const PrintedStamp& stamp = *format.stamp;
        if (stamp.labelX)
            page.text({*stamp.labelX, stamp.y}, QStringLiteral("DATA"), format.headingFont);
        page.text({stamp.valueX, stamp.y}, stamp.withTime ? printedAtText(header.printedAt) : printedDateText(header.printedAt),
                  format.headingFont);
    }

    layout.columnHeader.height = 6.3;
    for (const ProductListColumn& column : format.columns)
        layout.columnHeader.text({column.headingX, 1}, column.heading, format.headingFont);

    const auto group = rowText(lines, [](const ListedProduct& p) { return p.group; });
    GroupLevel level = productGroupLevel(group, 5.8, format.group, format.headingFont, format.groupFooterHeight);
    // The group names and the unknown text are captured by copy, because the callback is kept in
    // the layout and must not refer to this function's arguments.
    if (format.groupNameX)
        level.header.field({*format.groupNameX, 0},
                           rowText(lines, [groups, unknown = format.unknownGroup](const ListedProduct& p) {
                               return groups.nameOf(p.group).value_or(unknown);
                           }),
                           format.headingFont);
    layout.groups.push_back(std::move(level));

    layout.detail.height = format.detailHeight;
    for (const ProductListColumn& column : format.columns)
        layout.detail.field(column.cell, rowText(lines, column.text), format.cellFont);
    // The line sits 1.5 above the band's lower edge: at the default height of 3.7 that is 2.2 from
    // the top.
    if (format.handLine)
        layout.detail.hLine(format.handLine->first, format.handLine->second, format.detailHeight - 1.5);
    return layout;
}

QString plainNumber(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Six decimals are written first and then cut back: 12.5 goes from "12.500000" to "12.5", and
    // 3 from "3.000000" through "3." to "3", with a point as separator.
    QString text = locale.toString(value, 'f', 6);
    const QString point = locale.decimalPoint();
    // Zeros may be cut only behind a decimal separator; without this test a text such as "100"
    // would shrink to "1".
    if (text.contains(point)) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    // A tiny negative such as -0.0000001 rounds to "-0.000000" and is cut to "-0", which would
    // print a sign on zero.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace zelmar::reports
