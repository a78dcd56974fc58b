// The generated sample shop: plausible registers and a ledger that follows the posting rules.
#include "core/ZelmarError.h"
#include "ledger/LedgerBalance.h"
#include "ledger/PostingRules.h"
#include "sample/SampleShop.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

#include <QSqlQuery>

using namespace zelmar;
using namespace zelmar::test;

namespace {

int count(TestShop& app, const QString& sql) { return app.scalar(sql).toInt(); }

struct LedgerRow {
    int id;
    QString code;
    QDate date;
    // Entry and exit stay QVariant so that a NULL can be told from a quantity of 0.
    QVariant entry;
    QVariant exit;
    double value;
};

// ID order stands for the order of posting, which the replay needs: average and last cost depend
// on which row came before.
std::vector<LedgerRow> ledgerInIdOrder(TestShop& app)
{
    QSqlQuery query = app.connection().execute("SELECT ID, CODIGO, DATA, ENTRADA, SAIDA, VALOR FROM ESTFIC ORDER BY ID");
    std::vector<LedgerRow> rows;
    while (query.next())
        rows.push_back({query.value(0).toInt(), query.value(1).toString(), query.value(2).toDate(), query.value(3),
                        query.value(4), query.value(5).toDouble()});
    return rows;
}

} // namespace

class SampleShopTest : public QObject {
    Q_OBJECT

private slots:
    // The report headers print the company row: none of its lines is left blank.
    void companyRowFilledForTheReportHeaders_data()
    {
        QTest::addColumn<QString>("column");
        for (const char* column : {"EMPRESA", "ENDERECO", "CIDADE", "ESTADO", "CNPJ"})
            QTest::newRow(column) << QString(column);
    }

    void companyRowFilledForTheReportHeaders()
    {
        QFETCH(QString, column);
        TestShop app;
        generateSampleShop(app.connection(), {.products = 3, .ledgerRows = 10});
        QCOMPARE(count(app, "SELECT COUNT(*) FROM EMPRESA"), 1);
        // A column name cannot be bound as a parameter, so it is written into the SQL; the names
        // come from the fixed list in the data function. Trimming makes a value of spaces count as
        // blank.
        const QString value = app.scalar(QString("SELECT %1 FROM EMPRESA").arg(column)).toString().trimmed();
        QVERIFY2(!value.isEmpty(), qPrintable(column));
    }

    void shopFollowsThePostingRules_data()
    {
        QTest::addColumn<int>("products");
        QTest::addColumn<int>("ledgerRows");
        QTest::addColumn<bool>("scatter");
        QTest::newRow("rows of a product together") << 40 << 1500 << false;
        QTest::newRow("rows scattered") << 40 << 1500 << true;
        // 7 products take 14 rows each for 98, which leaves 2 rows over; the ledger must still
        // hold exactly 100.
        QTest::newRow("rows not a multiple of products") << 7 << 100 << false;
    }

    void shopFollowsThePostingRules()
    {
        QFETCH(int, products);
        QFETCH(int, ledgerRows);
        QFETCH(bool, scatter);
        TestShop app;
        SampleShopSize size{.products = products, .ledgerRows = ledgerRows, .scatter = scatter};
        qint64 lastDone = 0;
        generateSampleShop(app.connection(), size, [&](qint64 done, qint64 total) {
            // Progress must rise strictly, and the first report must be above 0 because lastDone
            // starts there. The check after the call makes sure the last report reached the total.
            QVERIFY(done > lastDone && total == ledgerRows);
            lastDone = done;
        });
        QCOMPARE(lastDone, qint64(ledgerRows));
        QCOMPARE(count(app, "SELECT COUNT(*) FROM PRODUTOS"), products);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC"), ledgerRows);
        QCOMPARE(count(app, "SELECT COUNT(DISTINCT CODIGO) FROM PRODUTOS"), products);

        // Every product's counter is its ledger balance, and no exit took more than was there.
        QStringList codes;
        for (int i = 0; i < products; ++i)
            codes << sampleProductCode(i);
        // The sums are read by position below, so sums[i] has to belong to codes[i].
        const std::vector<LedgerSums> sums = ledgerSumsToDate(app.connection(), codes, QDate::currentDate());
        for (int i = 0; i < products; ++i) {
            const double counter =
                app.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = :C", {{"C", codes[i]}}).toDouble();
            // QCOMPARE allows doubles a small relative difference, so figures summed along
            // different routes need not agree to the last bit.
            QCOMPARE(counter, sums[i].balance());
            // The sum up to today must equal the sum over the full ledger; a balance that differs
            // would mean that rows outside the dated range carry stock.
            QCOMPARE(sums[i].balance(), fullLedgerSums(app.connection(), codes[i]).balance());
        }

        // Replaying the ledger by the rules gives the stored average and last cost of every product.
        std::map<QString, double> stock, average, cost, base;
        std::map<QString, QDate> lastDate;
        std::map<QString, int> lastId;
        QSqlQuery start = app.connection().execute("SELECT CODIGO, MEDIO, CUSTO FROM PRODUTOS");
        std::map<QString, std::pair<double, double>> stored;
        while (start.next())
            stored[start.value(0).toString()] = {start.value(1).toDouble(), start.value(2).toDouble()};
        int interleaved = 0;
        QString previous;
        for (const LedgerRow& row : ledgerInIdOrder(app)) {
            QVERIFY(row.date.isValid() && row.date <= QDate::currentDate() && row.date.year() >= 2001);
            // Dates may not go back within one product. Between different products they may, which
            // is why the last date is kept per code.
            if (lastDate.count(row.code))
                QVERIFY2(row.date >= lastDate[row.code], qPrintable(row.code));
            lastDate[row.code] = row.date;
            // Counts a return to a product after another one came between. The order A A B A
            // counts once, at the last A, while A A B B counts nothing.
            if (!previous.isEmpty() && previous != row.code && lastId.count(row.code))
                ++interleaved;
            lastId[row.code] = row.id;
            previous = row.code;
            QCOMPARE(row.entry.isNull(), !row.exit.isNull()); // one of the two, never both
            // A product's first row opens its stock, and its value becomes both the average and
            // the last cost, with no averaging yet.
            if (!stock.count(row.code)) {
                QVERIFY(!row.entry.isNull()); // the opening quantity comes first
                stock[row.code] = row.entry.toDouble();
                cost[row.code] = average[row.code] = row.value;
            } else if (!row.entry.isNull()) {
                // The average is worked out from the stock as rounded for display, not from the
                // exact running stock, so the replay has to round in the same way.
                const double shown = roundedAsShown("0.0", stock[row.code]);
                // This needs the stock from before the entry, so the quantity is added only
                // afterwards. When averageCost gives no value, the previous average stands.
                average[row.code] = averageCost(average[row.code], shown, row.entry.toDouble(), row.value)
                                        .value_or(average[row.code]);
                cost[row.code] = row.value;
                stock[row.code] += row.entry.toDouble();
            } else {
                // An exit may take the stock down to exactly 0 but not below.
                QVERIFY(row.exit.toDouble() <= stock[row.code]);
                // An exit is valued at the last cost rounded to four decimals: 1.23456 becomes
                // 12345.6, then 12346, then 1.2346. It changes neither the average nor the last
                // cost.
                QCOMPARE(row.value, std::round(cost[row.code] * 10000.0) / 10000.0);
                stock[row.code] -= row.exit.toDouble();
            }
        }
        for (const auto& [code, figures] : stored) {
            // A product without ledger rows was never replayed, so there is nothing to compare its
            // stored figures with.
            if (!stock.count(code))
                continue;
            QCOMPARE(figures.first, average[code]);
            QCOMPARE(figures.second, cost[code]);
        }
        // Works both ways: scattered rows must interleave at least once, and rows kept together
        // must never do so.
        QCOMPARE(interleaved > 0, scatter);

        // The registers around the products.
        QVERIFY(count(app, "SELECT COUNT(*) FROM TIPOS") >= 5);
        QVERIFY(count(app, "SELECT COUNT(*) FROM GENERO") >= 5);
        QVERIFY(count(app, "SELECT COUNT(*) FROM FORNECEDOR") >= 10);
        QVERIFY(count(app, "SELECT COUNT(*) FROM CLIENTES") >= 10);
        // CLASSE holds the group code as six characters, so TIPOS.CODIGO is padded before
        // comparing: 1 becomes 000001.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM PRODUTOS P WHERE NOT EXISTS "
                            "(SELECT 1 FROM TIPOS T WHERE LPAD(T.CODIGO, 6, '0') = P.CLASSE)"), 0);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM PRODUTOS WHERE VALOR <= CUSTO OR MINIMO <= 0 OR NOME = ''"), 0);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM FORNEPROD L WHERE NOT EXISTS "
                            "(SELECT 1 FROM FORNECEDOR F WHERE F.CODIGO = L.FORNE)"), 0);
        QVERIFY(count(app, "SELECT COUNT(*) FROM KITMASTER") > 0);
        // A kit line must point to an existing product and also carry a name of its own.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM KITPROD K WHERE NOT EXISTS "
                            "(SELECT 1 FROM PRODUTOS P WHERE P.CODIGO = K.CODPROD) OR K.NOME IS NULL"), 0);

        // The generators go on after the generated rows.
        QCOMPARE(app.connection().drawId("ESTFIC"), count(app, "SELECT MAX(ID) FROM ESTFIC") + 1);
        // The next number drawn must be one above the highest ID in use; a generator lagging
        // behind would hand out an ID that a generated product already has.
        QCOMPARE(app.connection().drawId("PRODUTO"), count(app, "SELECT MAX(ID) FROM PRODUTOS") + 1);
    }

    void sameSeedSameShop()
    {
        TestShop first;
        TestShop second;
        // The last day is fixed so that the shop does not depend on the day the test runs.
        const SampleShopSize size{.products = 10, .ledgerRows = 200, .lastDay = QDate(2026, 6, 30)};
        generateSampleShop(first.connection(), size);
        generateSampleShop(second.connection(), size);
        // Joins code, name, stock and average of the products into one string, so a single
        // comparison covers both registers.
        const QString digest = "SELECT LIST(CODIGO || NOME || ESTGERAL || MEDIO, '|') FROM PRODUTOS";
        QCOMPARE(first.scalar(digest), second.scalar(digest));
    }

    void aDatabaseWithProductsIsLeftAlone()
    {
        TestShop app;
        app.exec("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (1, '000001', 'MEU PRODUTO')");
        // The refusal must come before anything is written: the one product stays alone, and no
        // group has been added.
        QVERIFY_THROWS_EXCEPTION(ZelmarError, generateSampleShop(app.connection(), SampleShopSize{}));
        QCOMPARE(count(app, "SELECT COUNT(*) FROM PRODUTOS"), 1);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM TIPOS"), 0);
    }
};

ZELMAR_TEST_MAIN(SampleShopTest)
#include "tst_sample_shop.moc"
