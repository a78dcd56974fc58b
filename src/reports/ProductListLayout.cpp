/*
 * Turns product rows and a list specification into a report layout: page header, column headings,
 * one group level and a detail band. The specification decides positions, fonts and optional
 * parts, so lists of different looks share this code. The cells hold functions that fetch their
 * text from the shared rows by way of `rowText`, not finished strings.
 */
#include "reports/ProductListLayout.h"

#include "reports/CompanyHeader.h"

#include <QLocale>

namespace zelmar::reports {

ReportLayout productListLayout(std::vector<ListedProduct> rows, const ProductListSpec& spec, const GroupNames& groups,
                               const ListingHeader& header)
{
    // The rows move into shared storage because the cell functions read them after this function
    // has returned.
    const auto lines = shareRows(std::move(rows));

    ReportLayout layout;
    layout.title = QStringLiteral("Controle de Zelmar - ") + spec.subject;
    layout.page = PageSetup::letter();
    layout.exportFormats = spec.exportFormats;
    layout.rows.count = int(lines->size());

    Band& page = layout.pageHeader;
    page.height = 24.1;
    page.text({spec.titleX, 0}, layout.title, spec.titleFont);
    addCompanyBlock(page, header.company);
    if (spec.stamp) {
        const PrintedStamp& stamp = *spec.stamp;
        // Without a label position the date is printed alone, in the same place.
        if (stamp.labelX)
            page.text({*stamp.labelX, stamp.y}, QStringLiteral("DATA"), spec.headingFont);
        page.text({stamp.valueX, stamp.y}, stamp.withTime ? printedAtText(header.printedAt) : printedDateText(header.printedAt),
                  spec.headingFont);
    }

    layout.columnHeader.height = 6.3;
    for (const ProductListColumn& column : spec.columns)
        layout.columnHeader.text({column.headingX, 1}, column.heading, spec.headingFont);

    const auto group = rowText(lines, [](const ListedProduct& p) { return p.group; });
    GroupLevel level = productGroupLevel(group, 5.8, spec.group, spec.headingFont, spec.groupFooterHeight);
    // The lambda takes its own copy of `groups`, since the caller's reference may be gone when the
    // text is asked for. A group without a name prints `unknownGroup`.
    if (spec.groupNameX)
        level.header.field({*spec.groupNameX, 0}, rowText(lines, [groups, unknown = spec.unknownGroup](const ListedProduct& p) {
            return groups.nameOf(p.group).value_or(unknown);
        }), spec.headingFont);
    layout.groups.push_back(std::move(level));

    layout.detail.height = spec.detailHeight;
    for (const ProductListColumn& column : spec.columns)
        layout.detail.field(column.cell, rowText(lines, column.text), spec.cellFont);
    // The line runs 1.5 above the bottom of the band: at a detail height of 6 it lies at 4.5.
    if (spec.handLine)
        layout.detail.hLine(spec.handLine->first, spec.handLine->second, spec.detailHeight - 1.5);
    return layout;
}

// Writes up to six decimals without trailing zeros: with a point as decimal mark, 1234.5 goes from
// "1234.500000" to "1234.5", and 100 ends as "100" because the chopping stops at the point. A tiny
// negative value rounds to "-0", which becomes "0".
QString plainNumber(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', 6);
    const QString point = locale.decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace zelmar::reports
