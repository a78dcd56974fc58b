/*
 * Lays out a client's exits as two-line rows grouped by day. Before a row prints, its exits and
 * value are added to a shared GroupTotals; the day footer and the summary read that object back
 * when they print, not when the layout is built. The callbacks hold the rows and the totals, so
 * both last as long as the layout. Nothing here sorts: the rows must arrive in date order.
 */
#include "reports/definitions/ClientExitLayout.h"

#include "core/DateText.h"
#include "reports/definitions/ReportValues.h"
#include "reports/engine/GroupTotals.h"

namespace zelmar::reports {

namespace {
// Keys of the totals. The same constants register, add to and read a sum, so a key changed in one
// place only would no longer match.
constexpr QStringView kExits = u"SAIDA";
constexpr QStringView kValue = u"VALOR";
constexpr double kSecondLine = 4.2;
} // namespace

ReportLayout clientExitLayout(std::vector<ClientExitRow> rows, const ClientExitTexts& texts, const ListingHeader& header)
{
    const FontSpec arial = FontSpec::pixels(QStringLiteral("Arial"), 11);
    const FontSpec mono = FontSpec::pixels(QStringLiteral("Lucida Console"), 11);
    const auto lines = shareRows(std::move(rows));
    // The 1 is the number of group levels; the day is read back as level 0.
    const auto totals = std::make_shared<GroupTotals>(QStringList{kExits.toString(), kValue.toString()}, 1);
    // Makes a cell that formats a sum at print time, of the whole report or of the current day.
    // name is copied as a view only, so it must point to text that outlives the layout, as the
    // constants do.
    const auto sum = [totals](QStringView name, const QString& pattern, bool whole) -> TextSource {
        return [=](const PrintContext&) { return numberCell(pattern, whole ? totals->report(name) : totals->group(0, name)); };
    };

    ReportLayout layout;
    layout.title = QStringLiteral("Controle de Zelmar - Resumo por Cliente");
    layout.page = PageSetup::letter();
    layout.rows.count = int(lines->size());

    Band& page = layout.pageHeader;
    page.height = 28.3;
    addReportTitle(page, QStringLiteral("Resumo por Cliente"), 38.1);
    addCompanyBlock(page, header.company);
    page.text({156.6, 11}, QStringLiteral("DATA"), mono)
        .text({167.2, 11}, printedAtText(header.printedAt), mono)
        .text({2.1, 23}, QStringLiteral("Cliente"), mono)
        .text({19.1, 23}, texts.client, mono)
        .text({110.1, 23}, texts.period, mono);

    layout.columnHeader.height = 10.6;
    layout.columnHeader.text({2.1, 0}, QStringLiteral("DATA"), mono)
        .text({19.1, 0}, QStringLiteral("CODIGO"), mono)
        .text({48.7, 0}, QStringLiteral("UND"), mono)
        .text({63.5, 0}, QStringLiteral("PRODUTO"), mono)
        .text({2.1, kSecondLine}, QStringLiteral("LOCAÇÂO"), mono)
        .text({27.5, kSecondLine}, QStringLiteral("HISTORICO"), mono)
        .text({127.0, kSecondLine}, QStringLiteral("SAIDAS"), mono)
        .text({152.4, kSecondLine}, texts.valueHeading, mono)
        .text({177.8, kSecondLine}, QStringLiteral("TOTAL"), mono);

    // The formatted date serves as group key, as text of the day header and as the row's first
    // column.
    const auto date = rowText(lines, [](const ClientExitRow& r) { return formatShortDate(r.date); });
    GroupLevel day{date, Band(6.3), Band(6.3)};
    day.header.text({2.1, 1}, QStringLiteral("Data : "), arial).field({16.9, 1}, date, arial);
    day.footer.hLine(76.2, 188.1, 0)
        .text({80.4, 1}, QStringLiteral("TOTAL "), mono)
        .field(endingAt(141.5, 1), sum(kExits, QStringLiteral("0.0"), false), mono)
        .field(endingAt(188.1, 1), sum(kValue, QStringLiteral("0.00"), false), mono);
    layout.groups.push_back(std::move(day));

    layout.detail.height = 8.5;
    // The product goes in unrounded: 3 exits at 2.50 add 3 to SAIDA and 7.50 to VALOR. A row with
    // 0 exits still prints but leaves both sums alone.
    layout.detail.beforePrint = [lines, totals](const PrintContext& c) {
        const ClientExitRow& row = lines->at(std::size_t(c.row));
        totals->add(kExits, row.exits);
        totals->add(kValue, row.exits * row.unitValue);
    };
    layout.detail.field({1.9, 0}, date, mono)
        .field({18.5, 0}, rowText(lines, [](const ClientExitRow& r) { return r.code; }), mono)
        .field({48.7, 0}, rowText(lines, [](const ClientExitRow& r) { return r.unit; }), mono)
        .field({63.5, 0}, rowText(lines, [](const ClientExitRow& r) { return r.name; }), mono)
        .field({2.1, kSecondLine}, rowText(lines, [](const ClientExitRow& r) { return r.location; }), mono)
        .field({27.5, kSecondLine}, rowText(lines, [](const ClientExitRow& r) { return r.history; }), mono)
        .field(endingAt(135.2, kSecondLine), rowText(lines, [](const ClientExitRow& r) {
            return numberCell(QStringLiteral("0.0"), r.exits);
        }), mono)
        .field(endingAt(162.7, kSecondLine), rowText(lines, [](const ClientExitRow& r) {
            return numberCell(QStringLiteral("0.00"), r.unitValue);
        }), mono)
        .field(endingAt(188.1, kSecondLine), rowText(lines, [](const ClientExitRow& r) {
            return numberCell(QStringLiteral("0.00"), r.exits * r.unitValue);
        }), mono);

    // The report total covers the value only. It ends at 188.1, like the TOTAL cells of the rows
    // and the day's value, so the figures line up.
    layout.summary.height = 10.6;
    layout.summary.text({82.6, 3}, QStringLiteral("TOTAL GERAL"), mono)
        .hLine(158.8, 188.1, 1)
        .field(endingAt(188.1, 3), sum(kValue, QStringLiteral("##,##0.00"), true), mono);

    keepTotals(layout, totals);
    return layout;
}

} // namespace zelmar::reports
