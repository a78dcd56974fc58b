/*
 * Renders label rows into report documents and checks the result from outside: barcodes are read
 * back with zbarimg, while names, prices and positions come from the page items. Test products go
 * through labelRows to become table rows, then through a layout function and renderReport to
 * become a ReportDocument; thermal labels skip the table and go from products straight to their
 * layout. A geometry is a plain vector of integers whose meaning lies in the position of each
 * number, with pixels, millimetres and points mixed, so the expected positions are worked out
 * again here from those numbers.
 */
#include "labels/BarcodeReading.h"
#include "labels/LabelLayouts.h"
#include "reports/engine/ReportRenderer.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// By index: 0 is the row pitch in pixels, 1 to 4 are the left edges of the columns in pixels, 5 is
// the top margin in millimetres and 7 the text size in points, as the position checks below use
// them.
const std::vector<int> kLargeGeometry{71, 8, 184, 360, 536, 7, 16, 7};
// Five column edges here, at 1 to 5, and the top margin in millimetres moves to index 8.
const std::vector<int> kSimpleGeometry{57, 4, 157, 309, 450, 588, 0, 0, 12};
constexpr double kTolerance = 0.01;

// Codes are multiples of 11 padded to six digits, so product 7 is 000077. Odd products cost 0 and
// even ones 2.5 times their number: a list of two already holds a free product and one at 5,00.
std::vector<LabelProduct> products(int count)
{
    std::vector<LabelProduct> list;
    for (int i = 1; i <= count; ++i)
        list.push_back({QStringLiteral("%1").arg(i * 11, 6, 10, QLatin1Char('0')), QStringLiteral("PRODUTO NUMERO %1").arg(i),
                        i % 2 ? 0.0 : i * 2.5});
    return list;
}

QStringList codesOf(const std::vector<LabelProduct>& list)
{
    QStringList codes;
    for (const LabelProduct& product : list)
        codes << product.code;
    return codes;
}

// Every barcode of every page, as zbarimg reads them one by one, sorted.
QStringList scanDocument(const ReportDocument& document)
{
    QStringList reads;
    for (int page = 0; page < document.pageCount(); ++page)
        reads << scanEachBarcode(document, page);
    std::sort(reads.begin(), reads.end());
    return reads;
}

QStringList repeated(const QStringList& codes, int times)
{
    QStringList result;
    for (const QString& code : codes)
        for (int i = 0; i < times; ++i)
            result << code;
    return result;
}

} // namespace

class LabelLayoutsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip raised in initTestCase makes Qt Test skip the rest of the class as well.
        if (!hasProgram(QStringLiteral("zbarimg")))
            QSKIP("zbarimg is not installed");
    }

    void largeLabelsGiveBackEveryCode_data()
    {
        QTest::addColumn<int>("productCount");
        QTest::addColumn<int>("copiesEntry");
        QTest::addColumn<int>("perLine");
        QTest::addColumn<QStringList>("labels"); // codes by product number, in any order
        QTest::newRow("04 de cada, 4 p/linha") << 3 << 1 << 4 << repeated({"000011", "000022", "000033"}, 4);
        // Entry 1 makes one table row for each product, and two of its columns are printed: 3
        // products times 2 gives 6 labels, not 12.
        QTest::newRow("04 de cada, 2 p/linha") << 3 << 1 << 2 << repeated({"000011", "000022", "000033"}, 2);
        // Entry 0 runs the products across the rows, and the last code fills up the last row: 7
        // products at 3 a line leave 000077 alone there, so it appears three times.
        QTest::newRow("01 de cada, 3 p/linha over 7")
            << 7 << 0 << 3
            << QStringList{"000011", "000022", "000033", "000044", "000055", "000066", "000077", "000077", "000077"};
        QTest::newRow("08 de cada, 1 p/linha over 12 rows: two pages") << 6 << 2 << 1
                                                                        << repeated({"000011", "000022", "000033", "000044",
                                                                                     "000055", "000066"}, 2);
    }
    void largeLabelsGiveBackEveryCode()
    {
        QFETCH(int, productCount);
        QFETCH(int, copiesEntry);
        QFETCH(int, perLine);
        QFETCH(QStringList, labels);
        // perLine is needed twice: labelRows spreads the products by it when the entry is 0, and
        // the layout prints that many columns.
        std::vector<LabelRow> rows = labelRows(products(productCount), {copiesEntry, perLine, 4}, largeLabelPrice);
        sortByFirstCode(rows);
        const ReportDocument document = renderReport(largeLabelLayout(rows, perLine, kLargeGeometry));
        QCOMPARE(scanDocument(document), code39Reads(labels));
        // Each label prints its name and its code above the bars, only in the columns asked for.
        int names = 0;
        for (int page = 0; page < document.pageCount(); ++page)
            names += int(document.pageTexts(page).filter(QStringLiteral("PRODUTO NUMERO")).size());
        QCOMPARE(names, int(labels.size()));
    }

    void priceFollowsTheCodeUnlessItIsZero()
    {
        // One row holds both products. On a string list contains() matches a whole text, so
        // finding "000011" shows that no price was joined to it, while filter() also finds parts
        // of a text.
        const std::vector<LabelRow> rows = labelRows(products(2), {0, 2, 4}, largeLabelPrice);
        const QStringList texts = renderReport(largeLabelLayout(rows, 2, kLargeGeometry)).pageTexts(0);
        QVERIFY(texts.contains(QStringLiteral("000011")));
        QVERIFY(texts.contains(QStringLiteral("000022 - R$ 5,00")));
        QVERIFY(texts.filter(QStringLiteral("000011 - R$")).isEmpty());
    }

    void largeLabelsStandAtTheGeometry()
    {
        // Each number differs from the one in kLargeGeometry, so a layout working with fixed
        // positions would fail here.
        const std::vector<int> geometry{80, 10, 190, 370, 550, 9, 20, 8};
        const std::vector<LabelRow> rows = labelRows(products(8), {0, 4, 4}, noPrice);
        const ReportDocument document = renderReport(largeLabelLayout(rows, 4, geometry));
        QCOMPARE(document.pageCount(), 1);
        const Page& page = document.pages.front();
        QList<double> barcodeLefts;
        QList<double> barcodeTops;
        for (const PageItem& item : page.items) {
            if (item.kind == ItemKind::Barcode) {
                barcodeLefts << item.x;
                barcodeTops << item.y;
            } else if (item.kind == ItemKind::Text && page.text(item) == QStringLiteral("PRODUTO NUMERO 6")) {
                // Second row, second label: top margin 9 mm, one pitch down, 3.2 mm into the band.
                QCOMPARE_LT(qAbs(item.x - (10 + 190 * kMmPerPixel)), kTolerance);
                QCOMPARE_LT(qAbs(item.y - (9 + 80 * kMmPerPixel + 3.2)), kTolerance);
                // Font sizes are held in pixels at 96 to the inch: 8 points become 8 * 96 / 72 =
                // 10.67.
                QCOMPARE(document.fonts.at(item.style).pixelSize, 8 * 96 / 72.0);
            }
        }
        QCOMPARE(barcodeLefts.size(), 8);
        // Relies on the order of the page items: the first four barcodes are the first row, left
        // to right. The 10 is the left margin in millimetres.
        for (int c = 0; c < 4; ++c)
            QCOMPARE_LT(qAbs(barcodeLefts[c] - (10 + geometry[std::size_t(c) + 1] * kMmPerPixel)), kTolerance);
        QCOMPARE_LT(qAbs(barcodeTops[0] - (9 + 10.1)), kTolerance);
    }

    void shortSheetEndsAfterItsLastRow_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("heightMm");
        // The height is the top margin, one pitch for each row and 20 pixels more: 5 * 71 + 20 =
        // 375 pixels below the 7 mm. Eight rows still give a shortened sheet and nine the full 297
        // mm, so the last two cases stand on either side of that change.
        QTest::newRow("5 rows") << 5 << 7 + (5 * 71 + 20) * kMmPerPixel;
        QTest::newRow("1 row") << 1 << 7 + (71 + 20) * kMmPerPixel;
        QTest::newRow("8 rows") << 8 << 7 + (8 * 71 + 20) * kMmPerPixel;
        QTest::newRow("9 rows: the whole sheet") << 9 << 297.0;
    }
    void shortSheetEndsAfterItsLastRow()
    {
        QFETCH(int, rows);
        QFETCH(double, heightMm);
        const std::vector<LabelRow> table = labelRows(products(rows), {1, 4, 4}, noPrice);
        const ReportDocument document = renderReport(largeLabelLayout(table, 4, kLargeGeometry));
        QCOMPARE_LT(qAbs(document.paperSize.height() - heightMm), kTolerance);
        QCOMPARE(document.paperSize.width(), 210.0);
        QCOMPARE(document.pageCount(), 1);
        QCOMPARE(scanDocument(document).size(), rows * 4);
    }

    void simpleLabelsGiveBackEveryCodeFiveAcross()
    {
        const std::vector<LabelProduct> list = products(7);
        const std::vector<LabelRow> rows = labelRows(list, {0, 5, 5}, simpleLabelPrice);
        const ReportDocument document = renderReport(simpleLabelLayout(rows, kSimpleGeometry));
        QCOMPARE(document.paperSize, QSizeF(210, 297));
        // Seven products at five a row leave three cells free, which repeat 000077: 7 + 3 = 10
        // labels.
        QCOMPARE(scanDocument(document), code39Reads(codesOf(list) + repeated({"000077"}, 3)));
        const QStringList texts = document.pageTexts(0);
        // The name cut to 15 characters; the price stays off the label.
        QCOMPARE(texts.count(QStringLiteral("PRODUTO NUMERO ")), 10);
        QVERIFY(texts.filter(QStringLiteral("$")).isEmpty());
    }

    void simpleLabelsStandAtTheGeometry()
    {
        const std::vector<int> geometry{60, 5, 150, 300, 440, 580, 534, 640, 14};
        const std::vector<LabelRow> rows = labelRows(products(10), {0, 5, 5}, simpleLabelPrice);
        const ReportDocument document = renderReport(simpleLabelLayout(rows, geometry));
        QList<QPointF> corners;
        for (const PageItem& item : document.pages.front().items)
            if (item.kind == ItemKind::Barcode)
                corners << QPointF(item.x, item.y);
        QCOMPARE(corners.size(), 10);
        // Corner 9 is the fifth label of the second row: column edge geometry[5], then the 14 mm
        // margin, one pitch of 60 pixels and 6.6 mm down to the bars.
        QCOMPARE_LT(qAbs(corners[9].x() - (10 + 580 * kMmPerPixel)), kTolerance);
        QCOMPARE_LT(qAbs(corners[9].y() - (14 + 60 * kMmPerPixel + 6.6)), kTolerance);
    }

    void thermalLabelsOneAPage()
    {
        // The blanks around the first code must be gone from both the bars and the text. The long
        // name and heading are there to be cut, to 35 and 25 characters.
        std::vector<LabelProduct> list{
            {QStringLiteral(" 000123 "), QStringLiteral("CHOCOLATE AO LEITE COM AVELAS INTEIRAS 200G"), 9.9},
            {QStringLiteral("000124"), QStringLiteral("CAFE"), 0}};
        const ReportDocument document =
            renderReport(thermalLabelLayout(list, 3, QStringLiteral("MERCEARIA E EMPORIO SAO JORGE LTDA")));
        QCOMPARE(document.paperSize, QSizeF(110.3, 63.5));
        QCOMPARE(document.pageCount(), 6);
        const QStringList expected{"000123", "000123", "000123", "000124", "000124", "000124"};
        for (int page = 0; page < document.pageCount(); ++page) {
            // Scanning the whole page image, and not just the known barcodes one by one, would
            // turn up a second barcode on the page.
            QCOMPARE(scanImage(pageImage(document, page, 8)), code39Reads({expected[page]}));
            QCOMPARE(scanEachBarcode(document, page, 8), code39Reads({expected[page]}));
            const QStringList texts = document.pageTexts(page);
            QVERIFY(texts.contains(QStringLiteral("MERCEARIA E EMPORIO SAO J")));
            QVERIFY(texts.contains(expected[page]));
        }
        QVERIFY(document.pageTexts(0).contains(QStringLiteral("CHOCOLATE AO LEITE COM AVELAS INTEI")));
        QVERIFY(document.pageTexts(5).contains(QStringLiteral("CAFE")));
    }
};

ZELMAR_TEST_MAIN(LabelLayoutsTest)
#include "tst_label_layouts.moc"
