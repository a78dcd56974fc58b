/*
 * Checks how products become the rows of the label table, and the rules around that step: price
 * texts, sorting, the codes typed for a range and the refusal of codes a barcode cannot hold. The
 * functions under test take and return plain values, so nothing is rendered and no scanner program
 * is needed. Rows are compared as short strings of their cell codes, one string a row, which makes
 * repeated and blank cells visible in the data tables.
 */
#include "labels/LabelTable.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace zelmar;

namespace {

std::vector<LabelProduct> productsNumbered(int count)
{
    std::vector<LabelProduct> products;
    for (int i = 1; i <= count; ++i)
        products.push_back({QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("PRODUTO %1").arg(i), i * 1.5});
    return products;
}

// Each row as the codes of its cells, blank cells as "-": "000001 000001 - -".
QStringList rowCodes(const std::vector<LabelRow>& rows, int cells)
{
    QStringList lines;
    for (const LabelRow& row : rows) {
        QStringList codes;
        for (int c = 0; c < cells; ++c)
            codes << (row.cells[std::size_t(c)].code.isEmpty() ? QStringLiteral("-") : row.cells[std::size_t(c)].code);
        lines << codes.join(u' ');
    }
    return lines;
}

} // namespace

class LabelTableTest : public QObject {
    Q_OBJECT

private slots:
    void rowsFollowTheCopiesAndPerRow_data()
    {
        QTest::addColumn<int>("products");
        QTest::addColumn<int>("copiesEntry");
        QTest::addColumn<int>("perRow");
        QTest::addColumn<int>("cells");
        QTest::addColumn<QStringList>("rows");
        // Above 0, the entry counts table rows for each product, not labels: with 4 cells, entry 1
        // is one row and entry 2 is two rows, 8 cells in total.
        QTest::newRow("large, 04 de cada") << 2 << 1 << 4 << 4
                                           << QStringList{"000001 000001 000001 000001", "000002 000002 000002 000002"};
        // With an entry above 0 a row is filled to its full cell count even when perRow is
        // smaller: perRow is 2 here, yet four cells hold the code. Printing fewer columns is then
        // up to the layout.
        QTest::newRow("large, 08 de cada") << 1 << 2 << 2 << 4
                                           << QStringList{"000001 000001 000001 000001", "000001 000001 000001 000001"};
        // With entry 0 the cells beyond perRow stay blank, and the last code is repeated up to
        // perRow, not up to the cell count.
        QTest::newRow("large, 01 de cada, 3 a line over 7")
            << 7 << 0 << 3 << 4
            << QStringList{"000001 000002 000003 -", "000004 000005 000006 -", "000007 000007 000007 -"};
        // An exact fit adds no further row of repeats.
        QTest::newRow("large, 01 de cada, 4 a line over 4") << 4 << 0 << 4 << 4 << QStringList{"000001 000002 000003 000004"};
        QTest::newRow("large, 01 de cada, 1 a line") << 2 << 0 << 1 << 4 << QStringList{"000001 - - -", "000002 - - -"};
        QTest::newRow("simple, 01 de cada over 7") << 7 << 0 << 5 << 5
                                                   << QStringList{"000001 000002 000003 000004 000005",
                                                                  "000006 000007 000007 000007 000007"};
        QTest::newRow("simple, 10 de cada") << 1 << 2 << 5 << 5
                                            << QStringList{"000001 000001 000001 000001 000001",
                                                           "000001 000001 000001 000001 000001"};
        QTest::newRow("no products") << 0 << 0 << 4 << 4 << QStringList{};
    }
    void rowsFollowTheCopiesAndPerRow()
    {
        QFETCH(int, products);
        QFETCH(int, copiesEntry);
        QFETCH(int, perRow);
        QFETCH(int, cells);
        QFETCH(QStringList, rows);
        const std::vector<LabelRow> table = labelRows(productsNumbered(products), {copiesEntry, perRow, cells}, noPrice);
        // Five cells are read from each row whatever the table's own count, so a table of four
        // must have a blank fifth: "000001 000002 000003 -" is expected with one more " -" at its
        // end.
        QCOMPARE(rowCodes(table, 5), [&] {
            QStringList padded;
            for (const QString& row : rows)
                padded << row + QString(QStringLiteral(" -")).repeated(5 - cells);
            return padded;
        }());
        // The index is the row's number as text, counted from 1.
        for (std::size_t i = 0; i < table.size(); ++i)
            QCOMPARE(table[i].index, QString::number(i + 1));
    }

    void cellsHoldTheNameCutTo25AndThePrice()
    {
        const std::vector<LabelProduct> products{
            {QStringLiteral("000010"), QStringLiteral("SABONETE LIQUIDO ERVA DOCE 500ML"), 12.5}};
        const std::vector<LabelRow> rows = labelRows(products, {1, 4, 4}, largeLabelPrice);
        // Cell 3 holds the fourth copy, so the copies must carry the name and price too. The 25th
        // character falls inside DOCE.
        QCOMPARE(rows.front().cells[3].name, QStringLiteral("SABONETE LIQUIDO ERVA DOC"));
        // The cell has no currency sign: the large label shows "R$ " before this text when it is
        // printed.
        QCOMPARE(rows.front().cells[3].price, QStringLiteral("12,50"));
    }

    void priceTexts_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("large");
        QTest::addColumn<QString>("simple");
        QTest::newRow("price") << 1234.5 << "1234,50" << "$ 1234,50";
        QTest::newRow("zero") << 0.0 << "" << "$ 0,00";
        // The large price is dropped by its rounded value, not by the number itself: 0.004 is
        // above zero but would read 0,00, while 0.005 rounds up to 0,01 and stays. The simple text
        // keeps its zero.
        QTest::newRow("rounds to zero") << 0.004 << "" << "$ 0,00";
        QTest::newRow("half a cent up") << 0.005 << "0,01" << "$ 0,01";
    }
    void priceTexts()
    {
        QFETCH(double, price);
        QFETCH(QString, large);
        QFETCH(QString, simple);
        const LabelProduct product{QStringLiteral("000001"), QStringLiteral("X"), price};
        QCOMPARE(largeLabelPrice(product), large);
        QCOMPARE(simpleLabelPrice(product), simple);
        QCOMPARE(noPrice(product), QString());
    }

    void sortingByFirstCodeKeepsRowsOfOneCodeInOrder()
    {
        // The index marks where each row stood before sorting. 000002 stands first and third, so
        // its rows must come out as 1, then 3, behind the row of 000001; sorting does not number
        // them again.
        std::vector<LabelRow> rows(3);
        rows[0].cells[0].code = QStringLiteral("000002");
        rows[0].index = QStringLiteral("1");
        rows[1].cells[0].code = QStringLiteral("000001");
        rows[1].index = QStringLiteral("2");
        rows[2].cells[0].code = QStringLiteral("000002");
        rows[2].index = QStringLiteral("3");
        sortByFirstCode(rows);
        QCOMPARE(rows[0].index, QStringLiteral("2"));
        QCOMPARE(rows[1].index, QStringLiteral("1"));
        QCOMPARE(rows[2].index, QStringLiteral("3"));
    }

    void rangeCodes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("integer") << "123" << "000123";
        QTest::newRow("integer with blanks") << " 42 " << "000042";
        // Six digits is a minimum width, so a longer number is not cut.
        QTest::newRow("long integer") << "1234567" << "1234567";
        QTest::newRow("text is trimmed, not put in capitals") << " ab-1 " << "ab-1";
    }
    void rangeCodes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QCOMPARE(rangeCodeText(typed), left);
    }

    void refusalNamesTheProductsAndCharacters()
    {
        QVERIFY(labelRefusal({}).startsWith(QStringLiteral("Nenhum produto")));
        // An empty text means there is nothing to refuse.
        QCOMPARE(labelRefusal(productsNumbered(3)), QString());
        std::vector<LabelProduct> products = productsNumbered(2);
        products.push_back({QStringLiteral("ab_1"), QStringLiteral("CANETA AZUL"), 2});
        const QString refusal = labelRefusal(products);
        // The quoted part lists the characters Code 39 lacks: a, b and the underscore. The digit 1
        // can be encoded, so it is left out.
        QVERIFY2(refusal.contains(QStringLiteral("ab_1 - CANETA AZUL: \"ab_\"")), qPrintable(refusal));
        QVERIFY(!refusal.contains(QStringLiteral("000001")));
    }

    void refusalCountsWhatItDoesNotName()
    {
        std::vector<LabelProduct> products;
        // The lower case a makes each of the 12 codes unfit. Ten are named, a0 to a9, and the
        // others are only counted: 12 - 10 = 2.
        for (int i = 0; i < 12; ++i)
            products.push_back({QStringLiteral("a%1").arg(i), QStringLiteral("P%1").arg(i), 1});
        const QString refusal = labelRefusal(products);
        QVERIFY(refusal.contains(QStringLiteral("a9 - P9")));
        QVERIFY(!refusal.contains(QStringLiteral("a10 - P10")));
        QVERIFY(refusal.contains(QStringLiteral("e mais 2 produto(s)")));
    }
};

ZELMAR_TEST_MAIN(LabelTableTest)
#include "tst_label_table.moc"
