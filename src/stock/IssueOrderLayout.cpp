/*
 * Makes the issue order in two steps: issueOrderTexts turns the window's header into finished
 * strings, and issueOrderLayout sets them around the pending lines. The grand total is gathered
 * during printing: the detail band adds each row and the summary asks for the sum, so the details
 * have to be printed first. The field functions share ownership of the rows and totals, which
 * therefore outlive the call that builds the layout.
 */
#include "stock/IssueOrderLayout.h"

#include "core/DateText.h"
#include "core/NumberFormat.h"
#include "reports/definitions/OrderSheet.h"
#include "reports/engine/GroupTotals.h"

#include <memory>

namespace zelmar::reports {

namespace {
constexpr double kNameX = 28;
constexpr double kQuantityX = 110;
constexpr double kCostX = 135;
constexpr double kTotalX = 160;
constexpr double kDetailHeight = 5;
// The detail band adds under this key and the summary reports it, so both must use the same one.
const QString kTot = QStringLiteral("Tot");

QString money(double value) { return formatNumber(QStringLiteral("0.00"), value); }
} // namespace

IssueOrderTexts issueOrderTexts(const IssueSheetHeader& header)
{
    // Starts from the defaults and replaces what the header supplies; the title and the quantity
    // heading are not touched.
    IssueOrderTexts texts;
    // Code " 12 " with the name "OBRA" gives "C CUSTO: 12 OBRA".
    texts.costCentreLine =
        QStringLiteral("C CUSTO: ") + header.costCentre.trimmed() + QLatin1Char(' ') + header.costCentreName;
    texts.observationLine =
        header.history + QStringLiteral("  Doc:") + header.document + QStringLiteral(" Pedido:") + header.order;
    texts.dateLine = QStringLiteral("DATA:") + formatShortDate(header.printed.date()) + QStringLiteral(" Hora:")
        + header.printed.time().toString(QStringLiteral("HH:mm:ss"));
    // A client code without a registered name is not printed: both the client line and the second
    // signature then keep their defaults.
    if (header.clientName) {
        texts.clientLine =
            QStringLiteral("CLIENTE: ") + header.client.trimmed() + QLatin1Char(' ') + *header.clientName;
        texts.secondSignature = *header.clientName;
    }
    return texts;
}

ReportLayout issueOrderLayout(std::vector<PendingLine> lines, const PartyAddress& company, const IssueOrderTexts& texts)
{
    ReportLayout layout;
    layout.title = texts.title;
    layout.page = PageSetup::a4();
    const double width = layout.page.contentWidth();
    const FontSpec label = sheetLabelFont();
    const FontSpec value = sheetValueFont();

    Band& header = layout.pageHeader;
    header.firstPageOnly = true;
    header.text({0, 2, width, Align::Centre}, texts.title,
                FontSpec::pixels(QStringLiteral("Arial"), kSheetTitleFontPx, true));
    const double companyTop = 13;
    // y walks down the header, so a changed step moves all that follows, the band's height
    // included. If addCompanyPairs returns 15, y starts at 29, the rule is at 38.5, the headings
    // at 40 and the height is 45.5.
    double y = companyTop + addCompanyPairs(header, company, companyTop) + 1;
    header.text({0, y}, texts.costCentreLine, value);
    y += 4.5;
    header.text({0, y, width / 2}, texts.clientLine, value)
        .text({width / 2, y, width / 2, Align::Right}, texts.dateLine, value);
    y += 5;
    header.hLine(0, width, y);
    y += 1.5;
    header.text({1, y}, QStringLiteral("Codigo"), label)
        .text({kNameX + 1, y}, QStringLiteral("Produto"), label)
        .text({kQuantityX, y, kCostX - kQuantityX - 1, Align::Right}, texts.quantityHeading, label)
        .text({kCostX, y, kTotalX - kCostX - 1, Align::Right}, QStringLiteral("Custo"), label)
        .text({kTotalX, y, width - kTotalX - 1, Align::Right}, QStringLiteral("Total"), label);
    header.height = y + 5.5;
    header.frame(QRectF(0, 0, width, header.height));

    const auto rows = std::make_shared<const std::vector<PendingLine>>(std::move(lines));
    const auto totals = std::make_shared<GroupTotals>(QStringList{kTot}, 0);
    layout.rows.count = int(rows->size());
    Band& detail = layout.detail;
    detail.height = kDetailHeight;
    // Uses the same total() as the Total column, so the sum and the column rest on the same
    // amounts.
    detail.beforePrint = [rows, totals](const PrintContext& c) { totals->add(kTot, rows->at(c.row).total()); };
    // Columns end 1 before the next one begins: the quantity starts at 110 and is 135 - 110 - 1 =
    // 24 wide, so it ends at 134.
    detail
        .field(
            {1, 0.5, kNameX - 2}, [rows](const PrintContext& c) { return rows->at(c.row).code; }, value)
        .vLine(kNameX, 0, kDetailHeight)
        .field(
            {kNameX + 1, 0.5, kQuantityX - kNameX - 2}, [rows](const PrintContext& c) { return rows->at(c.row).name; },
            value)
        .field(
            {kQuantityX, 0.5, kCostX - kQuantityX - 1, Align::Right},
            [rows](const PrintContext& c) { return formatNumber(QStringLiteral("0.###"), rows->at(c.row).quantity); },
            value)
        .field(
            {kCostX, 0.5, kTotalX - kCostX - 1, Align::Right},
            [rows](const PrintContext& c) { return money(rows->at(c.row).cost); }, value)
        .field(
            {kTotalX, 0.5, width - kTotalX - 1, Align::Right},
            [rows](const PrintContext& c) { return money(rows->at(c.row).total()); }, value);

    Band& summary = layout.summary;
    summary.height = 40;
    // The total is a field and not a text because its value must be fetched at printing time;
    // while the layout is being built no line has been added yet.
    summary.hLine(0, width, 0)
        .text({1, 2}, QStringLiteral("Observação"), label)
        .text({1, 7, kTotalX - 3}, texts.observationLine, value)
        .field(
            {kTotalX, 2, width - kTotalX - 1, Align::Right},
            [totals](const PrintContext&) { return money(totals->report(kTot)); }, label);
    addSignatureLines(summary, width, 30, {QStringLiteral("Almoxarife"), texts.secondSignature, QString()});
    keepTotals(layout, totals);
    return layout;
}

} // namespace zelmar::reports
