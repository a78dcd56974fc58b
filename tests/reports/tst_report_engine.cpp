/*
 * Lays out reports and checks the result in two stages. renderReport() turns a ReportLayout into a
 * ReportDocument whose pages hold texts, lines, frames, images and barcodes at positions in mm,
 * and paintPage() draws one of those pages at a given number of dots per mm. Tests of breaks, sums
 * and positions read the document alone; tests of alignment, clipping and image scaling paint it
 * into a QImage and measure the dark pixels. The data comes from the sample stock report with its
 * families and groups, or from a small square page whose figures can be worked out by hand.
 */
#include "reports/engine/PagePainter.h"
#include "reports/engine/ReportFonts.h"
#include "reports/engine/ReportRenderer.h"
#include "reports/SampleReport.h"
#include "support/TestMain.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

// Makes the type usable as a test table column with QFETCH. The macro must stand outside any
// namespace.
Q_DECLARE_METATYPE(zelmar::reports::PageSetup)
Q_DECLARE_METATYPE(zelmar::reports::Place)

namespace {

// The texts of the document that start with one of the prefixes, in print order.
QStringList textsStarting(const ReportDocument& document, const QStringList& prefixes)
{
    // The loop over the texts is the outer one, so the result keeps the print order whatever the
    // order of the prefixes. The break adds a text once even if several prefixes match it.
    QStringList result;
    for (const QString& text : allTexts(document))
        for (const QString& prefix : prefixes)
            if (text.startsWith(prefix)) {
                result << text;
                break;
            }
    return result;
}

// The text printed right of `label` on the same line (a total beside its caption).
QString valueBeside(const ReportDocument& document, const QString& label, int occurrence = 0)
{
    for (int page = 0; page < document.pageCount(); ++page) {
        const Page& sheet = document.pages[page];
        for (const PageItem& item : sheet.items) {
            // The counter stands last in the condition, so it goes down only on a real match of
            // the label. With occurrence 1 the first match is passed over and the second is used.
            // The count runs on across pages.
            if (item.kind != ItemKind::Text || sheet.view(item) != label || occurrence-- > 0)
                continue;
            // Takes the first text in item order that lies to the right with its y within 0.5 mm,
            // not the nearest one, so it suits lines that hold one value beside the caption.
            for (const PageItem& other : sheet.items)
                if (other.kind == ItemKind::Text && &other != &item && qAbs(other.y - item.y) < 0.5 && other.x > item.x)
                    return sheet.text(other);
        }
    }
    return QString();
}

// The box of everything darker than light grey painted in the image, in mm for `dotsPerMm`.
QRectF inkBox(const QImage& image, double dotsPerMm)
{
    // The bounds start inside out, so the first dark pixel sets all four. If right is still -1 at
    // the end, nothing was painted and the result is a null rectangle.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return QRectF();
    // Both end pixels belong to the ink, hence the + 1: pixels 150 to 249 at 10 dots per mm give a
    // left edge of 15 mm and a width of 10 mm.
    return QRectF(left / dotsPerMm, top / dotsPerMm, (right - left + 1) / dotsPerMm, (bottom - top + 1) / dotsPerMm);
}

QImage paintedPage(const ReportDocument& document, int page, double dotsPerMm)
{
    // A sheet of 100 × 100 mm at 10 dots per mm becomes 1000 × 1000 pixels, so pixel positions
    // divided by the scale are mm again.
    const QSizeF size = document.paperSize * dotsPerMm;
    QImage image(size.toSize(), QImage::Format_RGB32);
    // The image has to state the same resolution as the scale handed to paintPage(), because fonts
    // are prepared for the device they are painted on.
    image.setDotsPerMeterX(int(dotsPerMm * 1000));
    image.setDotsPerMeterY(int(dotsPerMm * 1000));
    // A new QImage has undefined contents, and inkBox() would take leftover dark pixels for ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, document, page, {QPointF(0, 0), dotsPerMm});
    return image;
}

// A page of 100 × 100 mm with 10 mm margins and 10 mm details: 80 mm of body.
ReportLayout squareLayout(int rows)
{
    ReportLayout layout;
    layout.page = PageSetup::custom(100, 100);
    layout.rows.count = rows;
    layout.detail.height = 10;
    // The row counts from 0 and the text from 1, so row 0 prints "linha 1". With 80 mm of body a
    // page holds eight of these lines.
    layout.detail.field({0, 0}, [](const PrintContext& c) { return QStringLiteral("linha %1").arg(c.row + 1); }, FontSpec());
    return layout;
}

} // namespace

class ReportEngineTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other tests. The substitutions have to be in place before
    // text in Arial or Lucida Console is measured or painted.
    void initTestCase() { installReportFontSubstitutions(); }

    void paperSizes_data();
    void paperSizes();
    void fontSubstitutions_data();
    void fontSubstitutions();
    void fontSizesOnDevice();

    void positionsInMm_data();
    void positionsInMm();
    void groupBreaks();
    void groupSums_data();
    void groupSums();
    void renderingTwiceGivesSameTotals();
    void footersSeeTheGroupsLastRowThroughACursor();

    void pageHeaderAndFooterOnEveryPage();
    void firstPageOnlyBand();
    void noRowsPrintsHeadersAndZeroSummary();
    void bandThatDoesNotFitMovesToNextPage_data();
    void bandThatDoesNotFitMovesToNextPage();
    void bandTallerThanThePageStillPrints();

    void shapesImagesAndBarcodes();
    void oneLabelPerPage();
    void paintedTextAlignment_data();
    void paintedTextAlignment();
    void clipping_data();
    void clipping();
    void barcodePainterGetsTheDeviceRect();
};

void ReportEngineTest::paperSizes_data()
{
    QTest::addColumn<PageSetup>("page");
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<double>("bandWidth");
    QTest::newRow("letter") << PageSetup::letter() << QSizeF(215.9, 279.4) << 195.9;
    QTest::newRow("a4") << PageSetup::a4() << QSizeF(210, 297) << 190.0;
    // Landscape swaps the sides of the sheet while the margins stay at 10 mm, so the band width is
    // 297 - 20 = 277. The label below has margins of 5 mm: 110.3 - 10 = 100.3.
    QTest::newRow("a4 landscape") << PageSetup::a4(Orientation::Landscape) << QSizeF(297, 210) << 277.0;
    QTest::newRow("thermal label") << PageSetup::custom(110.3, 63.5, {5, 5, 5, 5}) << QSizeF(110.3, 63.5) << 100.3;
}

void ReportEngineTest::paperSizes()
{
    QFETCH(PageSetup, page);
    QFETCH(QSizeF, paper);
    QFETCH(double, bandWidth);
    ReportLayout layout;
    layout.page = page;
    // A layout with nothing but a page setup is enough, because the sheet size does not depend on
    // rows or bands.
    const ReportDocument document = renderReport(layout);
    QCOMPARE(document.paperSize, paper);
    QCOMPARE_LT(qAbs(page.contentWidth() - bandWidth), kTolerance);
    QCOMPARE(document.orientation, page.orientation);
}

void ReportEngineTest::fontSubstitutions_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("resolved");
    QTest::addColumn<bool>("fixedPitch");
    QTest::newRow("Arial") << "Arial" << "Liberation Sans" << false;
    QTest::newRow("Lucida Console") << "Lucida Console" << "Liberation Mono" << true;
}

void ReportEngineTest::fontSubstitutions()
{
    QFETCH(QString, family);
    QFETCH(QString, resolved);
    QFETCH(bool, fixedPitch);
    // QFontInfo describes the font that is really used and not the one asked for, so the
    // replacement fonts have to be installed where the test runs.
    const QFontInfo info(QFont(family, 12));
    QCOMPARE(info.family(), resolved);
    QCOMPARE(info.fixedPitch(), fixedPitch);
}

void ReportEngineTest::fontSizesOnDevice()
{
    // The same layout font measures the same in mm whatever the device's resolution.
    const FontSpec fontSpec = FontSpec::pixels(QStringLiteral("Arial"), 13);
    // The allowance shrinks as the resolution grows: about 0.34 mm at 3 dots per mm, but only
    // about 0.03 mm at 47.244.
    for (const double dotsPerMm : {3.0, 11.811, 47.244}) {
        QImage device(10, 10, QImage::Format_RGB32);
        device.setDotsPerMeterX(int(dotsPerMm * 1000));
        device.setDotsPerMeterY(int(dotsPerMm * 1000));
        const QFontMetricsF metrics(deviceFont(fontSpec, dotsPerMm, device), &device);
        // Within a device pixel of rounding.
        QCOMPARE_LT(qAbs(metrics.height() / dotsPerMm - lineHeightMm(fontSpec)), 1.0 / dotsPerMm + 0.01);
    }
    // 10 points are 13 1/3 layout pixels.
    QCOMPARE_LT(qAbs(FontSpec::points(QStringLiteral("Arial"), 10).pixelSize - 40.0 / 3), 1e-9);
}

void ReportEngineTest::positionsInMm_data()
{
    using namespace sample;
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // The top of the first body band on page 0, below the margin, the page header and the column
    // header. The rows below add the heights of the bands printed before the text they look for.
    const double body = kMargin + kPageHeader + kColumnHeader;
    QTest::newRow("title") << 0 << "Controle de Zelmar - Estoque" << kMargin + 67.7 << kMargin + 2;
    QTest::newRow("column heading") << 0 << "QUANT" << kMargin + 91.3 << kMargin + kPageHeader;
    QTest::newRow("family header") << 0 << "FAMILIA: A" << kMargin + 2.1 << body;
    QTest::newRow("group header") << 0 << "GRUPO: A1" << kMargin + 10 << body + kFamilyHeader;
    QTest::newRow("first detail") << 0 << "000001" << kMargin + 2.1 << body + kFamilyHeader + kGroupHeader;
    QTest::newRow("second detail") << 0 << "000002" << kMargin + 2.1 << body + kFamilyHeader + kGroupHeader + kDetail;
    QTest::newRow("right-aligned value box") << 0 << "1.234,50" << kMargin + 161.1
                                             << body + kFamilyHeader + kGroupHeader + kDetail;
    // Group A1 prints two details and its footer before the header of A2 begins.
    QTest::newRow("next group after footer")
        << 0 << "GRUPO: A2" << kMargin + 10 << body + kFamilyHeader + kGroupHeader + 2 * kDetail + kGroupFooter;
    // The footer is placed from the bottom of the 279.4 mm sheet and not after the last body band.
    // Its text sits 2 mm below the top of the band.
    QTest::newRow("page footer") << 0 << "Página 1" << kMargin + 2.1 << 279.4 - kMargin - kPageFooter + 2;
}

void ReportEngineTest::positionsInMm()
{
    QFETCH(int, page);
    QFETCH(QString, text);
    QFETCH(double, x);
    QFETCH(double, y);
    const ReportDocument document = renderReport(stockLayout(sampleStockRows()));
    const PageItem* item = findText(document, page, text);
    QVERIFY2(item, qPrintable(text));
    QCOMPARE_LT(qAbs(item->x - x), kTolerance);
    QCOMPARE_LT(qAbs(item->y - y), kTolerance);
}

void ReportEngineTest::groupBreaks()
{
    const ReportDocument document = renderReport(stockLayout(sampleStockRows()));
    // A change of family closes the inner group first: TOTAL GRUPO, then TOTAL FAMILIA, and only
    // then the headers of the new family and its group. The end of the data closes both levels in
    // the same order before the grand total.
    const QStringList expected{
        "FAMILIA: A", "GRUPO: A1", "000001", "000002", "TOTAL GRUPO", "GRUPO: A2", "000003", "TOTAL GRUPO",
        "TOTAL FAMILIA", "FAMILIA: B", "GRUPO: B1", "000004", "TOTAL GRUPO", "TOTAL FAMILIA", "TOTAL GERAL"};
    // Prefixes match only at the start of a text, so "GRUPO" picks up the headers and "TOTAL" the
    // footers.
    QCOMPARE(textsStarting(document, {"FAMILIA", "GRUPO", "TOTAL", "0000"}), expected);
}

void ReportEngineTest::groupSums_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<QString>("value");
    QTest::newRow("group A1") << "TOTAL GRUPO" << 0 << "1.245,00";
    // A sum that was not reset after group A1 would show 1.252,00 here and not 7,00.
    QTest::newRow("group A2 starts from zero") << "TOTAL GRUPO" << 1 << "7,00";
    QTest::newRow("group B1") << "TOTAL GRUPO" << 2 << "0,25";
    // The two groups of the family added up: 1.245,00 + 7,00. Family B adds its 0,25 to reach the
    // report total of 1.252,25.
    QTest::newRow("family A") << "TOTAL FAMILIA" << 0 << "1.252,00";
    QTest::newRow("family B starts from zero") << "TOTAL FAMILIA" << 1 << "0,25";
    QTest::newRow("report") << "TOTAL GERAL" << 0 << "1.252,25";
}

void ReportEngineTest::groupSums()
{
    QFETCH(QString, label);
    QFETCH(int, occurrence);
    QFETCH(QString, value);
    const ReportDocument document = renderReport(stockLayout(sampleStockRows()));
    QCOMPARE(valueBeside(document, label, occurrence), value);
}

void ReportEngineTest::renderingTwiceGivesSameTotals()
{
    // The test keeps its own pointer to the sums that the layout uses, so it can look at them
    // between the two renderings.
    auto sums = std::make_shared<StockSums>();
    const ReportLayout layout = stockLayout(std::make_shared<const std::vector<StockRow>>(manyStockRows(150)), sums);
    const ReportDocument first = renderReport(layout);
    // The sums must be back at zero once a rendering is done, or the second one would start from
    // the total of the first.
    QCOMPARE(sums->report(kStockValue), 0.0);
    const ReportDocument second = renderReport(layout);
    // With more than one page the comparison also covers page breaks, repeated headers and page
    // numbers.
    QCOMPARE_GT(first.pageCount(), 1);
    QCOMPARE(allTexts(second), allTexts(first));
    double expected = 0;
    for (int i = 0; i < 150; ++i)
        expected += i + 0.5;
    // The values run from 0.5 to 149.5, so the total is 11175 + 75 = 11250.
    QCOMPARE(valueBeside(second, "TOTAL GERAL"), money(expected));
}

void ReportEngineTest::footersSeeTheGroupsLastRowThroughACursor()
{
    // Data behind a cursor, as a dataset keeps it: the callbacks read only the current row.
    const std::vector<StockRow> rows = sampleStockRows();
    // No row is current at first. A callback that ran before the source had moved the cursor would
    // make at() throw, because -1 becomes a huge index.
    auto current = std::make_shared<int>(-1);
    ReportLayout layout;
    // The function moves the cursor to the requested row. The callbacks below ignore the row in
    // their context and depend on this call having been made for the right row.
    layout.rows = RowSource{int(rows.size()), [current](int row) { *current = row; }};
    GroupLevel group;
    // The key is what the engine compares between rows. To notice the end of a group it has to
    // look at the first row of the next one, which moves the cursor past the group.
    group.key = [&rows, current](const PrintContext&) { return rows.at(*current).group; };
    group.header.height = 5;
    group.header.field({0, 0}, [&rows, current](const PrintContext&) { return "de " + rows.at(*current).code; }, FontSpec());
    group.footer.height = 5;
    group.footer.field({0, 0}, [&rows, current](const PrintContext&) { return "até " + rows.at(*current).code; }, FontSpec());
    layout.groups = {group};
    layout.detail.height = 5;
    layout.detail.field({0, 0}, [&rows, current](const PrintContext&) { return rows.at(*current).code; }, FontSpec());

    // "até 000002" is the point of the test. The change of group is seen at row 000003, so the
    // cursor has to be back on 000002 when the footer is printed.
    const QStringList expected{"de 000001", "000001", "000002", "até 000002", "de 000003", "000003",
                               "até 000003", "de 000004", "000004", "até 000004"};
    QCOMPARE(allTexts(renderReport(layout)), expected);
}

void ReportEngineTest::pageHeaderAndFooterOnEveryPage()
{
    const ReportDocument document = renderReport(stockLayout(manyStockRows(200)));
    // With at least three pages there is one that is neither the first nor the last, where a band
    // tied to either end would be missing.
    QCOMPARE_GT(document.pageCount(), 2);
    for (int page = 0; page < document.pageCount(); ++page) {
        const QStringList texts = document.pageTexts(page);
        QCOMPARE(texts.count("Controle de Zelmar - Estoque"), 1);
        QCOMPARE(texts.count("CODIGO"), 1);
        // The caption "Pagina" is matched whole, so "Página 1" in the footer does not count. With
        // one caption per page, occurrence n belongs to page n.
        QCOMPARE(valueBeside(document, "Pagina", page), QString::number(page + 1));
        const PageItem* footer = findText(document, page, QStringLiteral("Página %1").arg(page + 1));
        QVERIFY2(footer, qPrintable(QString::number(page + 1)));
        QCOMPARE_LT(qAbs(footer->y - (279.4 - kMargin - sample::kPageFooter + 2)), kTolerance);
        // Nothing of the body reaches into the footer's room.
        for (const PageItem& item : document.pages[page].items)
            if (&item != footer)
                QCOMPARE_LE(item.y, 279.4 - kMargin - sample::kPageFooter + kTolerance);
    }
    QVERIFY(document.pageTexts(document.pageCount() - 1).contains("TOTAL GERAL"));
}

void ReportEngineTest::firstPageOnlyBand()
{
    // The title takes 20 of the 80 mm, so six lines fit on the first page and the other six go to
    // the second.
    ReportLayout layout = squareLayout(12);
    layout.pageHeader.height = 20;
    layout.pageHeader.firstPageOnly = true;
    layout.pageHeader.text({0, 0}, QStringLiteral("Título"), FontSpec());
    const ReportDocument document = renderReport(layout);

    QCOMPARE(document.pageCount(), 2);
    QVERIFY(findText(document, 0, QStringLiteral("Título")));
    QVERIFY(!findText(document, 1, QStringLiteral("Título")));
    // 60 mm under the title hold six lines; the second page starts at its top margin.
    QCOMPARE_LT(qAbs(findText(document, 0, QStringLiteral("linha 1"))->y - 30), kTolerance);
    QCOMPARE(document.pageTexts(0).size(), 1 + 6);
    // The page count alone could not show whether the title's 20 mm were given back, since six
    // lines fit either way. The position shows it: y is 10 here, and would be 30 if the room were
    // still kept.
    QCOMPARE_LT(qAbs(findText(document, 1, QStringLiteral("linha 7"))->y - kMargin), kTolerance);
}

void ReportEngineTest::noRowsPrintsHeadersAndZeroSummary()
{
    auto sums = std::make_shared<StockSums>();
    // An empty row list, not a missing one: the headers, the footer and the summary still print,
    // on a single page.
    const ReportDocument document =
        renderReport(stockLayout(std::make_shared<const std::vector<StockRow>>(), sums));
    QCOMPARE(document.pageCount(), 1);
    const QStringList texts = document.pageTexts(0);
    QVERIFY(texts.contains("Controle de Zelmar - Estoque"));
    QVERIFY(texts.contains("CODIGO"));
    QCOMPARE(valueBeside(document, "TOTAL GERAL"), QStringLiteral("0,00"));
    QVERIFY(texts.contains("Página 1"));
    // Without rows no group ever opens, so there must be no group header or footer either.
    QCOMPARE(textsStarting(document, {"FAMILIA", "GRUPO", "TOTAL GRUPO"}), QStringList());
    // The summary follows the column header directly.
    const PageItem* summary = findText(document, 0, QStringLiteral("TOTAL GERAL"));
    // The summary begins where the first family header would have been; the 2 mm are the text's
    // offset inside the band.
    QCOMPARE_LT(qAbs(summary->y - (kMargin + sample::kPageHeader + sample::kColumnHeader + 2)), kTolerance);
}

void ReportEngineTest::bandThatDoesNotFitMovesToNextPage_data()
{
    QTest::addColumn<double>("footerHeight");
    QTest::addColumn<double>("summaryHeight");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("linesOnFirstPage");
    QTest::addColumn<int>("pages");
    // Eight lines of 10 mm fill the 80 mm exactly, so a band that ends right at the limit still
    // has to fit.
    QTest::newRow("exactly full") << 0.0 << 0.0 << 8 << 8 << 1;
    QTest::newRow("one line over") << 0.0 << 0.0 << 9 << 8 << 2;
    // The footer leaves 65 mm of body, enough for six lines, and the last two move on. The footer
    // has no content here; its height alone reserves the room.
    QTest::newRow("footer room reserved") << 15.0 << 0.0 << 8 << 6 << 2;
    QTest::newRow("summary after a full page") << 0.0 << 5.0 << 8 << 8 << 2;
    // Seven lines use 70 mm and the summary needs 5 of the 10 left. After eight lines nothing is
    // left, and the summary gets a page of its own.
    QTest::newRow("summary in the room left") << 0.0 << 5.0 << 7 << 7 << 1;
}

void ReportEngineTest::bandThatDoesNotFitMovesToNextPage()
{
    QFETCH(double, footerHeight);
    QFETCH(double, summaryHeight);
    QFETCH(int, rows);
    QFETCH(int, linesOnFirstPage);
    QFETCH(int, pages);
    ReportLayout layout = squareLayout(rows);
    layout.pageFooter.height = footerHeight;
    layout.summary.height = summaryHeight;
    // The text is printed even when the summary height is 0, so the last check can look for "fim"
    // in all five cases.
    layout.summary.text({0, 0}, QStringLiteral("fim"), FontSpec());
    const ReportDocument document = renderReport(layout);

    QCOMPARE(document.pageCount(), pages);
    // The filter leaves out "fim", which can share the first page with the lines.
    QCOMPARE(document.pageTexts(0).filter("linha").size(), linesOnFirstPage);
    // Only cases that run over have a moved line to look for. In the case of the lone summary the
    // second page holds no line at all.
    if (rows > linesOnFirstPage) {
        const PageItem* moved = findText(document, 1, QStringLiteral("linha %1").arg(linesOnFirstPage + 1));
        QVERIFY(moved);
        QCOMPARE_LT(qAbs(moved->y - kMargin), kTolerance);
    }
    QVERIFY(findText(document, pages - 1, QStringLiteral("fim")));
}

void ReportEngineTest::bandTallerThanThePageStillPrints()
{
    ReportLayout layout = squareLayout(2);
    // 90 mm can never fit in 80. The engine must still print each row on a page of its own,
    // neither leaving an empty page before the first nor asking for new pages without end.
    layout.detail.height = 90;
    const ReportDocument document = renderReport(layout);
    QCOMPARE(document.pageCount(), 2);
    QCOMPARE(document.pageTexts(0), QStringList{"linha 1"});
    QCOMPARE(document.pageTexts(1), QStringList{"linha 2"});
}

void ReportEngineTest::shapesImagesAndBarcodes()
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ReportLayout layout = squareLayout(1);
    layout.detail.height = 30;
    // Positions are relative to the band, which starts at the 10 mm margins, so x 5 becomes 15 in
    // the document. A vertical line is stored as a rectangle of width 0.
    layout.detail.vLine(5, 0, 20, 0.5)
        .frame(QRectF(10, 1, 30, 15))
        .image(QRectF(45, 1, 20, 20), logo)
        .barcode(QRectF(0, 22, 60, 7), [](const PrintContext&) { return QStringLiteral("*000123*"); }, {});
    const ReportDocument document = renderReport(layout);
    const Page& page = document.pages.at(0);

    // Returns the first item of the kind, so the page has to hold at least one; this layout places
    // one of each kind asked for.
    const auto itemOf = [&](ItemKind kind) -> const PageItem& {
        return *std::find_if(page.items.begin(), page.items.end(), [kind](const PageItem& i) { return i.kind == kind; });
    };
    const PageItem& line = itemOf(ItemKind::Line);
    QCOMPARE(line.rect(), QRectF(15, 10, 0, 20));
    // The item holds only an index: the pen width is kept in document.pens, and the picture of an
    // image item likewise in document.images.
    QCOMPARE(document.pens.at(line.style), 0.5);
    QCOMPARE(itemOf(ItemKind::Frame).rect(), QRectF(20, 11, 30, 15));
    const PageItem& image = itemOf(ItemKind::Image);
    QCOMPARE(image.rect(), QRectF(55, 11, 20, 20));
    QCOMPARE(document.images.at(image.data), logo);
    const PageItem& barcode = itemOf(ItemKind::Barcode);
    QCOMPARE(barcode.rect(), QRectF(10, 32, 60, 7));
    QCOMPARE(page.text(barcode), QStringLiteral("*000123*"));

    // A kept aspect: the 2:1 logo fills the box's width and half its height, centred.
    const double dotsPerMm = 10;
    QImage painted(QSize(1000, 1000), QImage::Format_RGB32);
    painted.fill(Qt::white);
    {
        // Works on a copy cut down to the image, because the line and the frame would widen the
        // measured ink.
        ReportDocument imageOnly = document;
        std::erase_if(imageOnly.pages[0].items, [](const PageItem& i) { return i.kind != ItemKind::Image; });
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&painted);
        paintPage(painter, imageOnly, 0, {QPointF(0, 0), dotsPerMm});
    }
    const QRectF ink = inkBox(painted, dotsPerMm);
    QCOMPARE_LT(qAbs(ink.left() - 55), 0.2);
    QCOMPARE_LT(qAbs(ink.width() - 20), 0.2);
    // The box begins at 11 mm and is 20 mm high. The logo needs only 10 of them, so 5 mm stay free
    // above it and the ink starts at 16.
    QCOMPARE_LT(qAbs(ink.top() - 16), 0.2);
    QCOMPARE_LT(qAbs(ink.height() - 10), 0.2);
}

void ReportEngineTest::oneLabelPerPage()
{
    // A thermal label: a band just under the page's body, so that each row fills a page of its own.
    const QStringList codes{"000010", "000020", "000030"};
    ReportLayout layout;
    layout.page = PageSetup::custom(110.3, 63.5, {5, 5, 5, 5});
    layout.rows.count = int(codes.size());
    // The body is 63.5 - 10 = 53.5 mm high, so after one label 1.1 mm is left and the next row has
    // to start a new page.
    layout.detail.height = 52.4;
    layout.detail.field({2.1, 23.3}, [&codes](const PrintContext& c) { return codes.at(c.row); }, FontSpec::pixels("Arial", 16))
        .barcode(QRectF(2.1, 31.8, 90, 17.2), [&codes](const PrintContext& c) { return "*" + codes.at(c.row) + "*"; }, {});
    const ReportDocument document = renderReport(layout);

    QCOMPARE(document.pageCount(), codes.size());
    for (int page = 0; page < document.pageCount(); ++page) {
        // pageTexts() is expected to give the code alone: the barcode is an item of another kind,
        // and its value carries asterisks.
        QCOMPARE(document.pageTexts(page), QStringList{codes.at(page)});
        const Page& sheet = document.pages[page];
        const auto barcode = std::find_if(sheet.items.begin(), sheet.items.end(),
                                          [](const PageItem& i) { return i.kind == ItemKind::Barcode; });
        QVERIFY(barcode != sheet.items.end());
        QCOMPARE(sheet.text(*barcode), "*" + codes.at(page) + "*");
        // 5 mm of margin and the 2.1 mm of the barcode in its band; for y it is 5 + 31.8.
        QCOMPARE_LT(qAbs(barcode->x - 7.1), kTolerance);
        QCOMPARE_LT(qAbs(barcode->y - 36.8), kTolerance);
    }
}

void ReportEngineTest::paintedTextAlignment_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<double>("edge");     // where the text's ink must start, end or centre, mm from the sheet's edge
    QTest::addColumn<int>("which");       // -1 left edge, 0 centre, 1 right edge
    QTest::newRow("left") << Place{20, 0} << 30.0 << -1;
    // The sheet margin of 10 mm comes on top of the place: 10 + 20 + 40 = 70 for the right edge,
    // and half the box, 10 + 20 + 20 = 50, for the centre below.
    QTest::newRow("right in a box") << Place{20, 0, 40, Align::Right} << 70.0 << 1;
    QTest::newRow("centred in a box") << Place{20, 0, 40, Align::Centre} << 50.0 << 0;
    // Without a width, x itself is the anchor: the text ends there when aligned right and is
    // centred on it when centred.
    QTest::newRow("right without a box ends at x") << Place{60, 0, 0, Align::Right} << 70.0 << 1;
    QTest::newRow("centred without a box") << Place{40, 0, 0, Align::Centre} << 50.0 << 0;
}

void ReportEngineTest::paintedTextAlignment()
{
    QFETCH(Place, place);
    QFETCH(double, edge);
    QFETCH(int, which);
    // With no rows only the summary prints, at the top of the page, so the ink measured is that of
    // the one text under test.
    ReportLayout layout = squareLayout(0);
    layout.summary.height = 10;
    layout.summary.text(place, QStringLiteral("HHHH"), FontSpec::pixels(QStringLiteral("Arial"), 20));
    const double dotsPerMm = 10;
    const QRectF ink = inkBox(paintedPage(renderReport(layout), 0, dotsPerMm), dotsPerMm);
    QVERIFY(!ink.isNull());
    const double measured = which < 0 ? ink.left() : which > 0 ? ink.right() : ink.center().x();
    // Side bearings of the glyphs keep the ink a little inside the box.
    QCOMPARE_LT(qAbs(measured - edge), 0.6);
    QCOMPARE_LT(qAbs(ink.top() - kMargin), 1.5);
}

void ReportEngineTest::clipping_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<bool>("cut");
    QTest::newRow("cut at the box") << Place{20, 0, 15} << true;
    // A right-aligned text that is too wide spills over the left edge, so this is the side where
    // the cut has to happen.
    QTest::newRow("right-aligned, cut at the left") << Place{20, 0, 15, Align::Right} << true;
    QTest::newRow("runs on without a box") << Place{20, 0} << false;
}

void ReportEngineTest::clipping()
{
    QFETCH(Place, place);
    QFETCH(bool, cut);
    ReportLayout layout = squareLayout(0);
    layout.summary.height = 10;
    layout.summary.text(place, QStringLiteral("WWWWWWWWWWWWWWW"), FontSpec::pixels(QStringLiteral("Arial"), 20));
    const double dotsPerMm = 10;
    const QRectF ink = inkBox(paintedPage(renderReport(layout), 0, dotsPerMm), dotsPerMm);
    // The text is far wider than 15 mm: cut, it fills the box exactly; uncut, it runs on to the right.
    const double boxLeft = kMargin + 20;
    const double boxRight = boxLeft + 15;
    // The box reaches from 30 to 45 mm. The left limit holds in all three cases, since a text
    // without a box also starts at 30.
    QCOMPARE_GE(ink.left(), boxLeft - 0.1);
    if (cut) {
        QCOMPARE_LE(ink.right(), boxRight + 0.1);
        QCOMPARE_GT(ink.width(), 14.0);
    } else {
        // The uncut text has to pass 65 mm, well beyond where a 15 mm box would end.
        QCOMPARE_GT(ink.right(), boxRight + 20);
    }
}

void ReportEngineTest::barcodePainterGetsTheDeviceRect()
{
    QRectF seenRect;
    QString seenValue;
    double seenDotsPerMm = 0;
    ReportLayout layout = squareLayout(0);
    layout.summary.height = 20;
    // The last argument replaces the drawing of the bars. Here it records what it receives and
    // fills the rectangle, so that the painted area can be measured as well.
    layout.summary.barcode(QRectF(5, 2, 50, 10), [](const PrintContext& c) { return QStringLiteral("*%1*").arg(c.page); },
                           [&](QPainter& painter, const QRectF& rect, const QString& value, double dotsPerMm) {
                               seenRect = rect;
                               seenValue = value;
                               seenDotsPerMm = dotsPerMm;
                               painter.fillRect(rect, Qt::black);
                           });
    const double dotsPerMm = 4;
    // The callback runs while the page is painted, so the recorded values can be checked only
    // after this call.
    const QRectF ink = inkBox(paintedPage(renderReport(layout), 0, dotsPerMm), dotsPerMm);
    // The page number given to callbacks counts from 1, unlike the row, which starts at 0.
    QCOMPARE(seenValue, QStringLiteral("*1*"));
    QCOMPARE(seenDotsPerMm, dotsPerMm);
    // The callback receives device dots and not mm: margin and offset give 15 and 12 mm, and at 4
    // dots per mm the rectangle is 60, 48, 200 × 40.
    QCOMPARE(seenRect, QRectF(15 * dotsPerMm, 12 * dotsPerMm, 50 * dotsPerMm, 10 * dotsPerMm));
    QCOMPARE_LT(qAbs(ink.left() - 15), 0.3);
    QCOMPARE_LT(qAbs(ink.width() - 50), 0.3);
}

ZELMAR_TEST_MAIN(ReportEngineTest)
#include "tst_report_engine.moc"
