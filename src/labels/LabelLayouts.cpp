/*
 * Builds the print layouts of three kinds of label: two sheets with several labels side by side
 * and a thermal label printed one to a page. Each builder sets the page, moves or copies its data
 * into a shared read-only vector, and gives the detail band text sources that look up the current
 * row when printing. Those sources share ownership of the vector, so the layout stays usable after
 * the builder returns. The sheet builders read positions from a list of integers whose meaning
 * depends on the index.
 */
#include "labels/LabelLayouts.h"

#include "reports/engine/Code39.h"

#include <memory>

namespace zelmar {

using namespace reports;

namespace {

double mmOfPixels(int pixels)
{
    return pixels * kMmPerPixel;
}

// The room a label's barcode has: up to the next label's left edge, the last one up to the band's end.
double cellWidth(const std::vector<double>& lefts, std::size_t column, double bandWidth)
{
    // With edges at 5 and 50 in a band of 190, the first label gets 45 and the second 140. If the
    // next edge is not further right, as with 50 and 50, the width runs to the band's end instead
    // of becoming zero or negative.
    const double end = column + 1 < lefts.size() ? lefts[column + 1] : bandWidth;
    return end > lefts[column] ? end - lefts[column] : bandWidth - lefts[column];
}

std::vector<double> leftEdges(const std::vector<int>& geometry, std::size_t first, std::size_t count)
{
    // at() throws when the geometry list is too short for the edges asked for.
    std::vector<double> lefts;
    for (std::size_t i = 0; i < count; ++i)
        lefts.push_back(mmOfPixels(geometry.at(first + i)));
    return lefts;
}

using Rows = std::shared_ptr<const std::vector<LabelRow>>;

TextSource cellText(const Rows& rows, std::size_t column, QString (*text)(const LabelCell&))
{
    // Captures the shared pointer by value, which keeps the rows alive as long as the layout. Each
    // row must have a cell for every column drawn, since cells[column] is used directly.
    return [rows, column, text](const PrintContext& c) { return text(rows->at(std::size_t(c.row)).cells[column]); };
}

QString nameOf(const LabelCell& cell)
{
    return cell.name;
}

QString barcodeOf(const LabelCell& cell)
{
    return code39Text(cell.code);
}

QString codeAndPriceOf(const LabelCell& cell)
{
    return cell.price.isEmpty() ? cell.code : cell.code + QStringLiteral(" - R$ ") + cell.price;
}

QString shortNameOf(const LabelCell& cell)
{
    return cell.name.left(15);
}

constexpr int kShortPageRows = 9;
constexpr int kShortPageSpacePixels = 20;

} // namespace

ReportLayout largeLabelLayout(std::vector<LabelRow> rows, int perLine, const std::vector<int>& geometry)
{
    // Geometry by index: 0 is the row pitch and 1 to 4 the left edges, all in pixels; 5 is the top
    // margin in millimetres; 6 and 7 are the barcode and text sizes in points.
    const int pitch = geometry.at(0);
    const double topMm = geometry.at(5);
    const FontSpec barcodeFont = FontSpec::points(QStringLiteral("Arial"), geometry.at(6));
    const FontSpec textFont = FontSpec::points(QStringLiteral("Arial"), geometry.at(7));

    ReportLayout layout;
    layout.title = QStringLiteral("Etiquetas Codigo de Barra");
    layout.exportFormats = {ExportFormat::Pdf};
    layout.page = PageSetup::custom(210, 297, {10, topMm, 10, 7});
    // A part sheet leaves the printer right after its last row.
    if (int(rows.size()) < kShortPageRows) {
        // Three rows at a pitch of 100 give the top margin plus 320 pixels. The bottom margin goes
        // to 0 because it would take its room out of this height. This must run before the rows
        // are moved away below.
        layout.page.heightMm = topMm + mmOfPixels(int(rows.size()) * pitch + kShortPageSpacePixels);
        layout.page.margins.bottom = 0;
    }

    const Rows table = std::make_shared<const std::vector<LabelRow>>(std::move(rows));
    layout.rows.count = int(table->size());
    layout.detail.height = mmOfPixels(pitch);
    const std::vector<double> lefts = leftEdges(geometry, 1, 4);
    const double bandWidth = layout.page.contentWidth();
    // Draws at most four columns, fewer when perLine is smaller. Widths still come from all four
    // edges: with perLine 2, the second barcode ends at the third edge.
    for (std::size_t c = 0; c < lefts.size() && c < std::size_t(perLine); ++c) {
        layout.detail.field({lefts[c], 3.2}, cellText(table, c, nameOf), textFont)
            .field({lefts[c], 6.6}, cellText(table, c, codeAndPriceOf), textFont)
            .barcode(QRectF(lefts[c], 10.1, cellWidth(lefts, c, bandWidth), 7.1), cellText(table, c, barcodeOf),
                     code39Painter(barcodeFont.pixelSize));
    }
    return layout;
}

ReportLayout simpleLabelLayout(std::vector<LabelRow> rows, const std::vector<int>& geometry)
{
    const FontSpec nameFont = FontSpec::pixels(QStringLiteral("Arial"), 9);
    constexpr double kBarcodePixels = 37;

    ReportLayout layout;
    layout.title = QStringLiteral("Etiquetas Simples");
    layout.exportFormats = {ExportFormat::Pdf};
    // Here the top margin in millimetres is at index 8; 0 is again the pitch, and 1 to 5 are five
    // left edges. The fonts are fixed, so 6 and 7 are not read.
    layout.page = PageSetup::custom(210, 297, {10, double(geometry.at(8)), 10, 10});

    const Rows table = std::make_shared<const std::vector<LabelRow>>(std::move(rows));
    layout.rows.count = int(table->size());
    layout.detail.height = mmOfPixels(geometry.at(0));
    const std::vector<double> lefts = leftEdges(geometry, 1, 5);
    const double bandWidth = layout.page.contentWidth();
    for (std::size_t c = 0; c < lefts.size(); ++c) {
        layout.detail.field({lefts[c], 2.6}, cellText(table, c, shortNameOf), nameFont)
            .barcode(QRectF(lefts[c], 6.6, cellWidth(lefts, c, bandWidth), 12.4), cellText(table, c, barcodeOf),
                     code39Painter(kBarcodePixels));
    }
    return layout;
}

ReportLayout thermalLabelLayout(std::vector<LabelProduct> products, int copies, const QString& companyName)
{
    const FontSpec companyFont = FontSpec::pixels(QStringLiteral("Arial"), 16, true);
    const FontSpec textFont = FontSpec::pixels(QStringLiteral("Arial"), 16);
    constexpr double kBarcodePixels = 53;

    ReportLayout layout;
    layout.title = QStringLiteral("Etiquetas Impressora ARGOX");
    layout.exportFormats = {ExportFormat::Pdf};
    layout.page = PageSetup::custom(110.3, 63.5, {5, 5, 5, 5});

    auto labels = std::make_shared<std::vector<LabelProduct>>();
    // Repeats each product in place: two products with 3 copies give rows A A A B B B. A negative
    // count is taken as 0 and gives no labels.
    for (const LabelProduct& product : products)
        labels->insert(labels->end(), std::size_t(std::max(copies, 0)), product);
    const std::shared_ptr<const std::vector<LabelProduct>> shown = labels;
    // The explicit return type hands out a reference into the shared vector; without it each call
    // would copy the product.
    const auto product = [shown](const PrintContext& c) -> const LabelProduct& { return shown->at(std::size_t(c.row)); };

    layout.rows.count = int(shown->size());
    // The page leaves 63.5 - 5 - 5 = 53.5 mm between its margins, so one band fits and a second
    // does not: each label gets its own page.
    layout.detail.height = 52.4;
    layout.detail.text({2.1, 3.2}, companyName.left(25), companyFont)
        .field({2.1, 12.7}, [product](const PrintContext& c) { return product(c).name.left(35); }, textFont)
        .field({2.1, 23.3}, [product](const PrintContext& c) { return product(c).code.trimmed(); }, textFont)
        .barcode(QRectF(2.1, 31.8, layout.page.contentWidth() - 2.1, 17.2),
                 [product](const PrintContext& c) { return code39Text(product(c).code); }, code39Painter(kBarcodePixels));
    return layout;
}

} // namespace zelmar
