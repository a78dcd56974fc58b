/*
 * Supplies stock rows, turns them into a complete two-level report layout, and looks up texts and
 * heights in the document rendered from it. The layout's closures share one row vector and one
 * StockSums: the detail band adds each row's value to the sums, and the footers and the summary
 * read them back when they print. Rows can be passed alone, which gives the layout sums of its
 * own, or together with sums the caller keeps hold of. The lookups work on a finished document and
 * know nothing of the layout.
 */
#pragma once

// A stock listing grouped by family and group, with running sums kept the way the report layouts keep
// them, shared by the report engine tests.

#include "core/NumberFormat.h"
#include "reports/engine/GroupTotals.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportLayout.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace zelmar::test {

// The default page margin in mm, where positions on a page are measured from, and how near a measured
// position must come to the expected one.
inline constexpr double kMargin = 10;
inline constexpr double kTolerance = 0.01;

// The family and group texts are what the layout's two group levels use as keys. Only value is
// summed; quantity is printed on the detail line and nowhere else.
struct StockRow {
    QString family;
    QString group;
    QString code;
    double quantity = 0;
    double value = 0;
};

// The sample's running sums: the stock value per family (level 0), per group (level 1) and for the report.
inline constexpr QStringView kStockValue = u"VALOR";
// The 2 is the number of group levels and has to agree with the entries of layout.groups in
// stockLayout, whose footers ask for levels 0 and 1.
struct StockSums : reports::GroupTotals {
    StockSums() : GroupTotals({kStockValue.toString()}, 2) {}
};

// The values add up to 1245 for A1, 7 for A2 and 0.25 for B1, so family A comes to 1252 and the
// report to 1252.25. Tests that expect these totals depend on the numbers here.
inline std::vector<StockRow> sampleStockRows()
{
    return {
        {QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("000001"), 2, 10.5},
        {QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("000002"), 1, 1234.5},
        {QStringLiteral("A"), QStringLiteral("A2"), QStringLiteral("000003"), 3, 7},
        {QStringLiteral("B"), QStringLiteral("B1"), QStringLiteral("000004"), 4, 0.25},
    };
}

// `count` rows spread over three families of four groups each, value i + 0.5 for row i.
inline std::vector<StockRow> manyStockRows(int count)
{
    constexpr int families = 3;
    constexpr int groupsPerFamily = 4;
    std::vector<StockRow> rows;
    // At least one row per group, so that a count below 12 does not divide by zero in the loop.
    // The division drops the remainder, and the min in the loop gives those rows to the last
    // group: with 30 rows each group gets 2, and the twelfth takes rows 22 to 29.
    const int perGroup = std::max(1, count / (families * groupsPerFamily));
    for (int i = 0; i < count; ++i) {
        const int group = std::min(i / perGroup, families * groupsPerFamily - 1);
        // Groups are numbered through all families: group 7 is family F1 (7 / 4) and group F1-G3
        // (7 % 4). The family is part of the group's name, so no two families share a group text.
        const QString family = QStringLiteral("F%1").arg(group / groupsPerFamily);
        rows.push_back({family, family + QStringLiteral("-G%1").arg(group % groupsPerFamily),
                        QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), 1, i + 0.5});
    }
    return rows;
}

namespace sample {
// Band heights, which stockLayout takes from here; a test that computes positions with these names
// follows a change by itself. The four headers above the first row add up to 37.9.
constexpr double kPageHeader = 20;
constexpr double kColumnHeader = 6.3;
constexpr double kFamilyHeader = 5.8;
constexpr double kGroupHeader = 5.8;
constexpr double kDetail = 4.8;
constexpr double kGroupFooter = 6.3;
constexpr double kFamilyFooter = 6.3;
constexpr double kSummary = 10.6;
constexpr double kPageFooter = 8;
} // namespace sample

inline QString money(double value) { return formatNumber(QStringLiteral("##,##0.00"), value); }

// The closures hold the shared pointers by value, so rows and sums live as long as the layout
// does. The row count is fixed here, when the layout is built.
inline reports::ReportLayout stockLayout(std::shared_ptr<const std::vector<StockRow>> rows, std::shared_ptr<StockSums> sums,
                                         const reports::PageSetup& page = reports::PageSetup::letter())
{
    using namespace reports;
    const FontSpec arial = FontSpec::pixels(QStringLiteral("Arial"), 11);
    const FontSpec mono = FontSpec::pixels(QStringLiteral("Lucida Console"), 9);
    // One box for the value column, with its right edge at 173.3 (161.1 + 12.2), so that row
    // values and all totals end at the same place. Footer and summary fields that sit lower repeat
    // its x and width.
    const Place valueBox{161.1, 0, 12.2, Align::Right};
    // The explicit return type makes this give a reference into the shared vector; without it each
    // call would copy the row.
    const auto row = [rows](const PrintContext& c) -> const StockRow& { return rows->at(c.row); };

    ReportLayout layout;
    layout.title = QStringLiteral("Controle de Zelmar - Estoque");
    layout.page = page;
    layout.rows.count = int(rows->size());
    const double width = page.contentWidth();

    layout.pageHeader.height = sample::kPageHeader;
    layout.pageHeader.text({67.7, 2}, QStringLiteral("Controle de Zelmar - Estoque"), FontSpec::pixels(QStringLiteral("Arial"), 17, true))
        .text({163.0, 8}, QStringLiteral("Pagina"), arial)
        .field({179.9, 8}, [](const PrintContext& c) { return QString::number(c.page); }, arial);

    layout.columnHeader.height = sample::kColumnHeader;
    layout.columnHeader.text({2.1, 0}, QStringLiteral("CODIGO"), arial)
        .text({91.3, 0}, QStringLiteral("QUANT"), arial)
        .text({161.1, 0}, QStringLiteral("VALOR"), arial)
        .hLine(0, width, 6.0);

    GroupLevel family;
    family.key = [row](const PrintContext& c) { return row(c).family; };
    family.header.height = sample::kFamilyHeader;
    family.header.field({2.1, 0}, [row](const PrintContext& c) { return QStringLiteral("FAMILIA: ") + row(c).family; }, arial);
    // The total is fetched inside the closure, when the footer prints. Reading it while the layout
    // is being built would fix it before any row was added.
    family.footer.height = sample::kFamilyFooter;
    family.footer.text({69.8, 0}, QStringLiteral("TOTAL FAMILIA"), arial)
        .field(valueBox, [sums](const PrintContext&) { return money(sums->group(0, kStockValue)); }, arial);

    GroupLevel group;
    // The key is the group text alone, without the family. Both row makers above use group texts
    // that differ between families.
    group.key = [row](const PrintContext& c) { return row(c).group; };
    group.header.height = sample::kGroupHeader;
    group.header.field({10, 0}, [row](const PrintContext& c) { return QStringLiteral("GRUPO: ") + row(c).group; }, arial);
    group.footer.height = sample::kGroupFooter;
    group.footer.hLine(80.4, width, 0)
        .text({69.8, 0.5}, QStringLiteral("TOTAL GRUPO"), arial)
        .field({valueBox.x, 0.5, valueBox.width, Align::Right},
               [sums](const PrintContext&) { return money(sums->group(1, kStockValue)); }, arial);
    // The order sets the levels: family is level 0 and group level 1, as the footers' sums->group
    // calls expect. The levels are copied here, so later changes to the two locals would not reach
    // the layout.
    layout.groups = {family, group};

    layout.detail.height = sample::kDetail;
    layout.detail.field({2.1, 0}, [row](const PrintContext& c) { return row(c).code; }, mono)
        .field({91.3, 0, 12.2, Align::Right},
               [row](const PrintContext& c) { return formatNumber(QStringLiteral("##,##0.0"), row(c).quantity); }, mono)
        .field(valueBox, [row](const PrintContext& c) { return money(row(c).value); }, mono);
    // The only place where the sums grow, by one value for each detail line.
    layout.detail.beforePrint = [sums, row](const PrintContext& c) { sums->add(kStockValue, row(c).value); };

    layout.summary.height = sample::kSummary;
    layout.summary.text({120, 2}, QStringLiteral("TOTAL GERAL"), arial)
        .field({valueBox.x, 2, valueBox.width, Align::Right},
               [sums](const PrintContext&) { return money(sums->report(kStockValue)); }, arial);

    layout.pageFooter.height = sample::kPageFooter;
    layout.pageFooter.field({2.1, 2}, [](const PrintContext& c) { return QStringLiteral("Página %1").arg(c.page); }, arial);
    // Called once the bands and groups are in place, with the same sums object that the closures
    // captured.
    keepTotals(layout, sums);
    return layout;
}

inline reports::ReportLayout stockLayout(std::vector<StockRow> rows,
                                         const reports::PageSetup& page = reports::PageSetup::letter())
{
    // A fresh StockSums for each call keeps layouts made this way from adding into each other's
    // totals. The caller cannot reach these sums; a test that wants to read them uses the other
    // overload.
    return stockLayout(std::make_shared<const std::vector<StockRow>>(std::move(rows)), std::make_shared<StockSums>(), page);
}

// Texts of every page in print order, pages one after the other.
inline QStringList allTexts(const reports::ReportDocument& document)
{
    QStringList texts;
    for (int page = 0; page < document.pageCount(); ++page)
        texts << document.pageTexts(page);
    return texts;
}

// The first text item of a page with exactly this text, or null.
inline const reports::PageItem* findText(const reports::ReportDocument& document, int page, const QString& text)
{
    // The page is counted from zero and must exist. The pointer returned aims into the document,
    // so the document has to outlive it and must not be a temporary.
    const reports::Page& sheet = document.pages.at(page);
    for (const reports::PageItem& item : sheet.items)
        if (item.kind == reports::ItemKind::Text && sheet.view(item) == text)
            return &item;
    return nullptr;
}

// The y of the first text item with this text on the first page, or -1.
inline double yOf(const reports::ReportDocument& document, const QString& text)
{
    // Only page 0 is searched: a text that stands on a later page alone also gives -1.
    const reports::PageItem* item = findText(document, 0, text);
    return item ? item->y : -1;
}

} // namespace zelmar::test
