/*
 * Lays out a purchase order as three bands: a first-page header, a detail line per item and a
 * closing summary. The header is built from top to bottom with a running y, and its height is
 * known only once the last block is placed. The header and the totals take their texts at once,
 * while the item cells are callbacks that read a shared copy of the items when a row is printed.
 * The column positions are shared by the headings, the cells and the separators, so the three stay
 * aligned.
 */
#include "reports/definitions/PurchaseOrderLayout.h"

#include "core/DateText.h"
#include "core/NumberFormat.h"
#include "ledger/PurchaseRules.h"
#include "reports/definitions/OrderSheet.h"

#include <memory>

namespace zelmar::reports {

namespace {

// Left edges of the item columns after the code. A column's width is the distance to the next edge
// less 2, so moving one edge also resizes the column before it: the quantity is 135 - 112 - 2 = 21
// wide.
constexpr double kNameX = 30;
constexpr double kQuantityX = 112;
constexpr double kCostX = 135;
constexpr double kIcmsX = 158;
constexpr double kIpiX = 174;
constexpr double kDetailHeight = 5;
constexpr double kHeavyPen = 0.8;

QString dateText(const std::optional<QDate>& date) { return date ? formatShortDate(*date) : QString(); }

// The vertical separators of the item columns, over `height` mm from `top`.
void addColumnSeparators(Band& band, double top, double height)
{
    // The line stands 1 left of the column's edge, within the gap of 2 that the cell before it
    // leaves free.
    for (const double x : {kNameX, kQuantityX, kCostX, kIcmsX, kIpiX})
        band.vLine(x - 1, top, top + height);
}

} // namespace

ReportLayout purchaseOrderLayout(PurchaseOrderSheet sheet)
{
    ReportLayout layout;
    layout.title = QStringLiteral("PEDIDO DE COMPRAS");
    layout.page = PageSetup::a4();
    layout.exportFormats = {ExportFormat::Pdf, ExportFormat::Rtf, ExportFormat::Spreadsheet, ExportFormat::Text};
    const double width = layout.page.contentWidth();
    const FontSpec label = sheetLabelFont();
    const FontSpec value = sheetValueFont();

    Band& header = layout.pageHeader;
    header.firstPageOnly = true;
    header
        .text({0, 2}, QStringLiteral("PEDIDO DE COMPRAS"),
              FontSpec::pixels(QStringLiteral("Arial"), kSheetTitleFontPx, true))
        .text({130, 4}, QStringLiteral("PEDIDO N."), label)
        .text({155, 4, width - 155, Align::Right}, QString::number(sheet.number),
              FontSpec::pixels(QStringLiteral("Arial"), 16, true));
    // From here on y is the top of the next block, and each step moves it by what was just drawn.
    // The six company pairs take three lines, 13.5 mm, so with the extra 1 the heavy line falls at
    // 13 + 13.5 + 1 = 27.5.
    double y = 13;
    y += addCompanyPairs(header, sheet.company, y) + 1;
    header.hLine(0, width, y, kHeavyPen);
    y += 1.5;
    header.text({0, y}, QStringLiteral("FORNECEDOR"), label);
    y += 4.5;
    // An order without a known supplier brings empty texts here; the captions are still printed
    // and the block keeps its 13.5 mm, so nothing below it shifts.
    y += addLabelledPairs(header,
                          {{QStringLiteral("EMPRESA"), sheet.supplier.name},
                           {QStringLiteral("ENDEREÇO"), sheet.supplier.address},
                           {QStringLiteral("CIDADE"), sheet.supplier.city},
                           {QStringLiteral("CNPJ"), sheet.supplier.cnpj},
                           {QStringLiteral("ESTADO"), sheet.supplier.state},
                           {QStringLiteral("INSC ESTADUAL"), sheet.supplier.stateRegistration}},
                          y)
        + 1;
    header.hLine(0, width, y);
    y += 1.5;
    header.text({0, y}, QStringLiteral("Data do Pedido"), label)
        .text({28, y}, dateText(sheet.date), value)
        .text({60, y}, QStringLiteral("PREVISTO ENTREGA"), label)
        .text({95, y}, dateText(sheet.delivery), value)
        .text({125, y}, QStringLiteral("PRAZO"), label)
        .text({140, y, width - 140}, sheet.term, value);
    y += 4.5;
    header.text({0, y}, QStringLiteral("OBS"), label).text({12, y, width - 12}, sheet.observation, value);
    y += 5;
    header.hLine(0, width, y);
    y += 1;
    header.text({1, y + 0.5}, QStringLiteral("CODIGO"), label)
        .text({kNameX, y + 0.5}, QStringLiteral("PRODUTO"), label)
        .text({kQuantityX, y + 0.5, kCostX - kQuantityX - 2, Align::Right}, QStringLiteral("Quant"), label)
        .text({kCostX, y + 0.5, kIcmsX - kCostX - 2, Align::Right}, QStringLiteral("CUSTO"), label)
        .text({kIcmsX, y + 0.5, kIpiX - kIcmsX - 2, Align::Right}, QStringLiteral("ICMS"), label)
        .text({kIpiX, y + 0.5, width - kIpiX - 1, Align::Right}, QStringLiteral("IPI"), label);
    addColumnSeparators(header, y, 5);
    // The height can be set only now that y is final. With the blocks above, y is 60 here, which
    // gives a band of 65.5 with its closing line on the lower edge.
    header.height = y + 5.5;
    header.hLine(0, width, header.height);

    // The items move out of `sheet` into shared storage, so sheet.items must not be used below
    // this line. The cell callbacks hold the pointer and keep the items alive after this function
    // returns.
    const auto items = std::make_shared<const std::vector<OrderItem>>(std::move(sheet.items));
    layout.rows.count = int(items->size());
    Band& detail = layout.detail;
    detail.height = kDetailHeight;
    // Returns a reference into the shared items, not a copy. c.row has to lie below rows.count;
    // at() throws for an index outside the items.
    auto item = [items](const PrintContext& c) -> const OrderItem& { return items->at(std::size_t(c.row)); };
    detail
        .field(
            {1, 0.5, kNameX - 3}, [item](const PrintContext& c) { return item(c).code; }, value)
        .field(
            {kNameX, 0.5, kQuantityX - kNameX - 2}, [item](const PrintContext& c) { return item(c).name; }, value)
        .field(
            {kQuantityX, 0.5, kCostX - kQuantityX - 2, Align::Right},
            [item](const PrintContext& c) { return formatNumber(QStringLiteral("0.###"), item(c).quantity); }, value)
        .field(
            {kCostX, 0.5, kIcmsX - kCostX - 2, Align::Right},
            [item](const PrintContext& c) { return formatNumber(QStringLiteral("0.00"), item(c).cost); }, value)
        .field(
            {kIcmsX, 0.5, kIpiX - kIcmsX - 2, Align::Right},
            [item](const PrintContext& c) { return QString::number(item(c).icm); }, value)
        .field(
            {kIpiX, 0.5, width - kIpiX - 1, Align::Right},
            [item](const PrintContext& c) { return QString::number(item(c).ipi); }, value);
    // The separators span the full height of the band, so they leave no gap at its upper or lower
    // edge.
    addColumnSeparators(detail, 0, kDetailHeight);

    Band& summary = layout.summary;
    summary.height = 48;
    summary.hLine(0, width, 0);
    struct Total {
        const char* caption;
        double value;
    };
    // The sums come from the same items the detail band prints, and they are worked out now, not
    // at print time.
    const OrderTotals sums = orderTotals(*items);
    const Total totals[] = {{"SUB-TOTAL", sums.items}, {"IPI", sums.ipi}, {"TOTAL", sums.total()}};
    // The three totals stand at 2, 7 and 12, which leaves them clear of the boxes that start at
    // 22.
    double line = 2;
    for (const auto& total : totals) {
        summary.text({130, line}, QString::fromUtf8(total.caption), label)
            .text({155, line, width - 156, Align::Right}, formatNumber(QStringLiteral("#0.00"), total.value), label);
        line += 5;
    }
    const double boxTop = 22;
    const double boxWidth = 70;
    // The boxes sit 10 in from either side: the right one starts at width - 80 and is 70 wide. The
    // caption goes 17 down in a box of 22, leaving the space above it for the signature.
    for (const auto& [x, caption] :
         {std::pair{10.0, QStringLiteral("Compras")}, std::pair{width - 80, QStringLiteral("Gerência")}}) {
        summary.frame(QRectF(x, boxTop, boxWidth, 22)).text({x, boxTop + 17, boxWidth, Align::Centre}, caption, value);
    }
    return layout;
}

} // namespace zelmar::reports
