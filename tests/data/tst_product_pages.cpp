#include "data/Connection.h"
#include "data/ProductPages.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

#include <QSqlQuery>
#include <QTest>

#include <functional>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// More than a probe's rows: a rare text is read by one pass over the table.
constexpr int productCount = ProductPages::probedRows + 1000;

// Products with codes and names shared by several, names missing, and names holding "%" and "_".
void addProducts(TestShop& shop)
{
    Transaction transaction(shop.connection());
    for (int i = 1; i <= productCount; ++i) {
        const QVariant name = i % 97 == 0 ? QVariant()
            : i % 50 == 1                 ? QVariant(QStringLiteral("TINTA 50% %1").arg(i))
            : i % 31 == 0                 ? QVariant(QStringLiteral("CABO_FLEX"))
                                          : QVariant(QStringLiteral("MESA %1").arg(i * 7 % 500));
        const QString code =
            i > productCount - 10 ? QStringLiteral("002000") : QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        shop.connection().executeReusedInOrder(
            QStringLiteral("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR) VALUES (?, ?, ?, ?)"), {i, code, name, i});
    }
    transaction.commit();
}

// The products in a list's order as the database sorts the whole table, narrowed here by the plain text.
QList<int> everyId(TestShop& shop, const ProductListQuery& query)
{
    const QString key = query.order == ProductOrder::ByCode ? QStringLiteral("CODIGO") : QStringLiteral("NOME");
    QSqlQuery rows =
        shop.connection().execute(QStringLiteral("SELECT ID, NOME FROM PRODUTOS ORDER BY %1, ID").arg(key));
    QList<int> ids;
    while (rows.next())
        if (!query.nameContains || (!rows.value(1).isNull() && rows.value(1).toString().contains(*query.nameContains)))
            ids << rows.value(0).toInt();
    return ids;
}

QList<int> idsOf(const std::vector<ProductListRow>& rows)
{
    QList<int> ids;
    for (const ProductListRow& row : rows)
        ids << row.id();
    return ids;
}

// The records this attachment has read so far, by the table's order and through indexes.
qint64 recordsRead(Connection& connection)
{
    QSqlQuery stats = connection.execute(
        QStringLiteral("SELECT R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS FROM MON$ATTACHMENTS A "
                       "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
                       "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    stats.next();
    return stats.value(0).toLongLong();
}

void addQueries()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QVariant>("contains"); // a text, or none
    for (const auto& [order, name] : {std::pair{ProductOrder::ByCode, "by code"}, {ProductOrder::ByName, "by name"}}) {
        QTest::addRow("%s", name) << int(order) << QVariant();
        QTest::addRow("%s, every name", name) << int(order) << QVariant(QString());
        QTest::addRow("%s, MESA 1", name) << int(order) << QVariant(QStringLiteral("MESA 1"));
        QTest::addRow("%s, 50%%", name) << int(order) << QVariant(QStringLiteral("50%"));
        QTest::addRow("%s, O_F", name) << int(order) << QVariant(QStringLiteral("O_F"));
        QTest::addRow("%s, nothing", name) << int(order) << QVariant(QStringLiteral("XYZ"));
    }
}

ProductListQuery fetchedQuery()
{
    QFETCH(int, order);
    QFETCH(QVariant, contains);
    return {ProductOrder(order), contains.isValid() ? std::optional(contains.toString()) : std::nullopt};
}

} // namespace

class ProductPagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { addProducts(shop_); }

    // Page after page, forwards and backwards, gives every product of the list once, in the database's order.
    void pagesWalkTheWholeListBothWays_data() { addQueries(); }
    void pagesWalkTheWholeListBothWays()
    {
        const ProductListQuery query = fetchedQuery();
        const QList<int> expected = everyId(shop_, query);
        ProductPages pages(shop_.connection(), {QStringLiteral("CODIGO"), QStringLiteral("NOME")});
        pages.setQuery(query);
        QList<int> forwards;
        for (auto page = pages.after(std::nullopt, 97); !page.empty(); page = pages.after(page.back().key, 97))
            forwards << idsOf(page);
        QCOMPARE(forwards, expected);
        QList<int> backwards;
        for (auto page = pages.before(std::nullopt, 89); !page.empty(); page = pages.before(page.front().key, 89))
            backwards = idsOf(page) + backwards;
        QCOMPARE(backwards, expected);
        if (!expected.isEmpty()) {
            const int middle = expected[expected.size() / 2];
            const std::optional<ProductListRow> row = pages.withId(middle);
            QVERIFY(row);
            QCOMPARE(idsOf(pages.from(row->key, 3)), expected.mid(expected.size() / 2, 3));
        }
    }

    // A page, a look-up by code and one by ID read their own rows, not the list before them.
    void aPageReadsOnlyItsRows_data() { addQueries(); }
    void aPageReadsOnlyItsRows()
    {
        const ProductListQuery query = fetchedQuery();
        const QList<int> ids = everyId(shop_, query);
        if (ids.size() < 100)
            QSKIP("a short list");
        Connection& connection = shop_.connection();
        ProductPages pages(connection, {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VALOR")});
        pages.setQuery(query);
        const std::optional<ProductListRow> middle = pages.withId(ids[ids.size() * 2 / 3]);
        QVERIFY(middle);
        const qint64 before = recordsRead(connection);
        const qint64 idle = recordsRead(connection) - before; // what reading the counts reads
        // A filter is tested on the rows the index walk meets, about one in (products / listed) for each listed.
        const qint64 allowed = 3 * (20 * productCount / ids.size() + 20) + idle;
        const std::vector<std::function<void()>> reads{
            [&] { QCOMPARE(pages.after(middle->key, 20).size(), std::size_t(20)); },
            [&] { QCOMPARE(pages.before(middle->key, 20).size(), std::size_t(20)); },
            [&] { QVERIFY(pages.withCode(pages.after(middle->key, 1).front().values[0].toString())); },
        };
        for (const auto& read : reads) {
            const qint64 start = recordsRead(connection);
            read();
            const qint64 used = recordsRead(connection) - start;
            QVERIFY2(used <= allowed, qPrintable(QStringLiteral("%1 records read, at most %2").arg(used).arg(allowed)));
        }
    }

    // One pass counts the list and leaves keys spread over it in its order.
    void theSampleCountsAndSpreadsOverTheList_data() { addQueries(); }
    void theSampleCountsAndSpreadsOverTheList()
    {
        const ProductListQuery query = fetchedQuery();
        const QList<int> ids = everyId(shop_, query);
        const ProductKeySample sample = sampleProductKeys(shop_.connection(), query, 256);
        QCOMPARE(sample.count, qint64(ids.size()));
        QCOMPARE(sample.keys.size(), std::size_t(std::min<qsizetype>(256, ids.size())));
        QVERIFY(std::is_sorted(sample.keys.begin(), sample.keys.end(), keyBefore));
        if (ids.size() < 1000)
            return;
        ProductPages pages(shop_.connection(), {QStringLiteral("CODIGO")});
        pages.setQuery(query);
        for (const double at : {0.25, 0.5, 0.75}) {
            const ProductKey key = pages.withId(ids[int(at * ids.size())])->key;
            QVERIFY2(std::abs(sample.fractionBefore(key) - at) < 0.1, qPrintable(QString::number(at)));
            const int shown = int(ids.indexOf(pages.from(sample.keyAt(at), 1).front().id()));
            QVERIFY2(std::abs(double(shown) / ids.size() - at) < 0.1, qPrintable(QString::number(shown)));
        }
    }

    void aCodeIsFoundExactly()
    {
        ProductPages pages(shop_.connection(), {QStringLiteral("CODIGO")});
        QCOMPARE(pages.withCode(QStringLiteral("000042"))->id(), 42);
        QCOMPARE(pages.withCode(QStringLiteral("002000"))->id(), 2000); // the first of the products sharing it
        QVERIFY(!pages.withCode(QStringLiteral("00004")));
        pages.setQuery({ProductOrder::ByName, QStringLiteral("TINTA")});
        QVERIFY(!pages.withCode(QStringLiteral("000042"))); // not in the list
        const std::optional<ProductListRow> listed = pages.withCode(QStringLiteral("000051"));
        QVERIFY(listed);
        QCOMPARE(listed->key.value.toString(), QStringLiteral("TINTA 50% 51"));
    }

private:
    TestShop shop_;
};

ZELMAR_TEST_MAIN(ProductPagesTest)
#include "tst_product_pages.moc"
