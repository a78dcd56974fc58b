/*
 * Checks two reads of the product table: the largest number among the codes, and chosen columns of
 * the product with a given code. Each case fills a shop of its own, then compares the answer with
 * what it put there.
 */
#include "data/LargestCode.h"
#include "data/ProductDatasets.h"
#include "support/ProductRows.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

#include <QTest>

using namespace zelmar;
using namespace zelmar::test;

class ProductLookupsTest : public QObject {
    Q_OBJECT

private slots:
    // Only codes of digits count, compared as numbers, however long.
    void theLargestNumberAmongTheCodes_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<qint64>("largest");
        QTest::newRow("numbers and a code with letters") << QStringList{"000001", "000007", "X9"} << qint64(7);
        // "12A" begins with digits but is no number, and a table without a numeric code gives 0.
        QTest::newRow("no number") << QStringList{"X9", "AB-10", "12A"} << qint64(0);
        // As text "99999" would come after "9876543"; as numbers 9876543 is the larger.
        QTest::newRow("by value, not by text") << QStringList{"9876543", "000012", "99999"} << qint64(9876543);
        // 99999999999 is above 2147483647, the top of a 32-bit integer, so it is passed over and 7
        // is the answer.
        QTest::newRow("past the whole numbers") << QStringList{"000007", "99999999999"} << qint64(7);
        QTest::newRow("no product") << QStringList{} << qint64(0);
    }
    void theLargestNumberAmongTheCodes()
    {
        QFETCH(QStringList, codes);
        QFETCH(qint64, largest);
        TestShop shop;
        for (const QString& code : codes)
            addProduct(shop, {{"CODIGO", code}});
        QCOMPARE(largestProductNumber(shop.connection()), largest);
    }

    void aProductsColumnsByItsCode()
    {
        TestShop shop;
        addProduct(shop, {{"CODIGO", "000005"}, {"NOME", "MESA"}, {"VALOR", 12.5}});
        const std::optional<QVariantMap> found =
            productColumnsByCode(shop.connection(), "000005", {"NOME", "VALOR", "VALIDADE"});
        QVERIFY(found);
        QCOMPARE(found->value("NOME").toString(), QString("MESA"));
        QCOMPARE(found->value("VALOR").toDouble(), 12.5);
        QVERIFY(found->value("VALIDADE").isNull());
        // Codes match as text: "00005" is one zero short of "000005", and the answer is then an
        // empty optional, not an error.
        QVERIFY(!productColumnsByCode(shop.connection(), "00005", {"NOME"}));
    }
};

ZELMAR_TEST_MAIN(ProductLookupsTest)
#include "tst_product_lookups.moc"
