/*
 * Renders small reports through the real renderer and checks the running sums kept per group level
 * and for the whole report. Texts such as "A A1 2 10.5" become lines, the detail band's hook adds
 * each line to a shared totals object, and the group footers and the summary read the sums back.
 * The test and the layout's closures share that object, so it can still be inspected after
 * rendering. When a layout is built, keepTotals comes last: it checks the layout's groups against
 * the totals and has to leave the hooks already set working.
 */
#include "reports/engine/GroupTotals.h"
#include "reports/engine/ReportRenderer.h"
#include "support/TestMain.h"

#include <memory>
#include <stdexcept>

using namespace zelmar;
using namespace zelmar::reports;

namespace {

constexpr QStringView kQuantity = u"QUANT";
constexpr QStringView kValue = u"VALOR";

// "family group quantity value"
struct Line {
    // The family is at index 0 and the group at index 1, so the index of a key is also its group
    // level.
    QStringList keys;
    double quantity = 0;
    double value = 0;
};

// A text needs four parts divided by single blanks: with fewer, the indexing would run past the
// end of the split list, and a doubled blank would shift the numbers by one place.
std::vector<Line> parseLines(const QStringList& texts)
{
    std::vector<Line> lines;
    for (const QString& text : texts) {
        const QStringList parts = text.split(' ');
        lines.push_back({parts.mid(0, 2), parts[2].toDouble(), parts[3].toDouble()});
    }
    return lines;
}

// QString::number writes six significant digits by default, just enough for the longest sum here,
// 1252.25; a longer amount would come out rounded.
QString sumsText(const QString& caption, double quantity, double value)
{
    return caption + ' ' + QString::number(quantity) + ' ' + QString::number(value);
}

// Rows grouped on their first `levels` keys; each footer prints "<key> <quantity> <value>", the summary
// "geral <quantity> <value>".
ReportLayout totalsLayout(std::shared_ptr<const std::vector<Line>> lines, int levels,
                          const std::shared_ptr<GroupTotals>& totals)
{
    ReportLayout layout;
    layout.rows.count = int(lines->size());
    for (int level = 0; level < levels; ++level) {
        GroupLevel group;
        // The closures hold their own copies of the shared pointer, so the rows stay alive for as
        // long as the layout can be rendered.
        group.key = [lines, level](const PrintContext& c) { return lines->at(c.row).keys.at(level); };
        group.footer.height = 5;
        group.footer.field({0, 0}, [lines, level, totals](const PrintContext& c) {
            const auto depth = std::size_t(level);
            return sumsText(lines->at(c.row).keys.at(level), totals->group(depth, kQuantity), totals->group(depth, kValue));
        }, FontSpec());
        // Outermost level first: level 0 is the family, level 1 the group inside it. The footers
        // close from the inside out, so A2 prints before A.
        layout.groups.push_back(group);
    }
    layout.detail.height = 5;
    layout.detail.beforePrint = [lines, totals](const PrintContext& c) {
        // The amounts are added from the detail band's hook, so by the time a footer prints, the
        // last row of its group is already counted.
        totals->add(kQuantity, lines->at(c.row).quantity);
        totals->add(kValue, lines->at(c.row).value);
    };
    layout.summary.height = 5;
    layout.summary.field({0, 0}, [totals](const PrintContext&) {
        return sumsText("geral", totals->report(kQuantity), totals->report(kValue));
    }, FontSpec());
    keepTotals(layout, totals);
    return layout;
}

QStringList renderedTexts(const ReportLayout& layout)
{
    const ReportDocument document = renderReport(layout);
    QStringList texts;
    for (int page = 0; page < document.pageCount(); ++page)
        texts << document.pageTexts(page);
    return texts;
}

std::shared_ptr<GroupTotals> makeTotals(int levels)
{
    return std::make_shared<GroupTotals>(QStringList{kQuantity.toString(), kValue.toString()}, std::size_t(levels));
}

} // namespace

class GroupTotalsTest : public QObject {
    Q_OBJECT

private slots:
    void totalsPerGroupAndReport_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("levels");
        QTest::addColumn<QStringList>("totals"); // in print order
        const QStringList stock{"A A1 2 10.5", "A A1 1 1234.5", "A A2 3 7", "B B1 4 0.25"};
        // A1 adds up 2 + 1 = 3 and 10.5 + 1234.5 = 1245; family A adds A2 to that, giving 6 and
        // 1252; with B the report reaches 10 and 1252.25.
        QTest::newRow("family and group") << stock << 2
                                          << QStringList{"A1 3 1245", "A2 3 7", "A 6 1252", "B1 4 0.25", "B 4 0.25",
                                                         "geral 10 1252.25"};
        QTest::newRow("family only") << stock << 1 << QStringList{"A 6 1252", "B 4 0.25", "geral 10 1252.25"};
        QTest::newRow("no groups") << stock << 0 << QStringList{"geral 10 1252.25"};
        // Without rows no group opens, so no footer prints, but the summary still does, with
        // zeros.
        QTest::newRow("no rows") << QStringList{} << 2 << QStringList{"geral 0 0"};
        QTest::newRow("a key that comes back starts a new group")
            << QStringList{"A A1 1 1", "B B1 2 2", "A A1 4 4"} << 2
            << QStringList{"A1 1 1", "A 1 1", "B1 2 2", "B 2 2", "A1 4 4", "A 4 4", "geral 7 7"};
        QTest::newRow("negative amounts") << QStringList{"A A1 5 10", "A A1 -5 -2.5"} << 2
                                          << QStringList{"A1 0 7.5", "A 0 7.5", "geral 0 7.5"};
    }

    void totalsPerGroupAndReport()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, levels);
        QFETCH(QStringList, totals);
        // The totals must have as many levels as the layout has groups, or keepTotals refuses the
        // pair.
        const auto sums = makeTotals(levels);
        const ReportLayout layout =
            totalsLayout(std::make_shared<const std::vector<Line>>(parseLines(lines)), levels, sums);
        QCOMPARE(renderedTexts(layout), totals);
        // Printing from the preview renders the layout again: the same totals, from zero.
        QCOMPARE(renderedTexts(layout), totals);
        // The report's sums are back at zero once rendering ends, so they have to be read from the
        // summary band, not afterwards.
        QCOMPARE(sums->report(kValue), 0.0);
        QCOMPARE(sums->report(kQuantity), 0.0);
    }

    void bandsKeepTheirOwnHooks()
    {
        const auto sums = makeTotals(1);
        auto lines = std::make_shared<const std::vector<Line>>(parseLines({"A A1 1 10", "A A1 1 5", "B B1 1 2"}));
        ReportLayout layout;
        layout.rows.count = int(lines->size());
        QStringList seen;
        GroupLevel group;
        group.key = [lines](const PrintContext& c) { return lines->at(c.row).keys.at(0); };
        // The header's hook sees the group already at zero, the footer's its total before it is zeroed.
        group.header.beforePrint = [&seen, sums](const PrintContext&) {
            seen << sumsText("início", sums->group(0, kQuantity), sums->group(0, kValue));
        };
        group.footer.afterPrint = [&seen, sums](const PrintContext&) {
            seen << sumsText("fim", sums->group(0, kQuantity), sums->group(0, kValue));
        };
        layout.groups = {group};
        // Quantities are not added here, so the first number of each recorded text stays 0 while
        // the value shows the order of adding and zeroing: 10 + 5 = 15, then 2, then 17 for the
        // report.
        layout.detail.beforePrint = [lines, sums](const PrintContext& c) { sums->add(kValue, lines->at(c.row).value); };
        layout.summary.afterPrint = [&seen, sums](const PrintContext&) {
            seen << sumsText("geral", sums->report(kQuantity), sums->report(kValue));
        };
        keepTotals(layout, sums);

        renderReport(layout);
        QCOMPARE(seen, (QStringList{"início 0 0", "fim 0 15", "início 0 0", "fim 0 2", "geral 0 17"}));
        QCOMPARE(sums->group(0, kValue), 0.0);
        QCOMPARE(sums->report(kValue), 0.0);
    }

    void refusesWhatItDoesNotKeep()
    {
        const auto sums = makeTotals(2);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, sums->add(u"CUSTO", 1));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, sums->report(u"CUSTO"));
        // With two levels the valid depths are 0 and 1, so 2 is the first one out of range. An
        // unknown name raises a different exception, invalid_argument.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, sums->group(2, kValue));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, sums->resetGroup(2));
        ReportLayout oneGroup;
        // One group in the layout against two levels in the totals: the mismatch is refused when
        // they are joined, before anything is rendered.
        oneGroup.groups.resize(1);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, keepTotals(oneGroup, sums));
    }
};

ZELMAR_TEST_MAIN(GroupTotalsTest)
#include "tst_group_totals.moc"
