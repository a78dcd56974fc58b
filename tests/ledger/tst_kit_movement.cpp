// A kit movement over a real database: every component and its log line in one transaction, or nothing.
#include "core/ZelmarError.h"
#include "data/KitDatasets.h"
#include "ledger/KitMovement.h"
#include "support/KitFixtures.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

using namespace zelmar;
using namespace zelmar::test;

namespace {

// A kit of three components, the second one used twice over.
void addCaipirinha(TestShop& app)
{
    // The last figure is the stock counter: 40, 10 and 100 add up to the 150 checked after the
    // posting.
    addStockProduct(app, "000001", "LIMAO", 0.5, 0, 0, 40);
    addStockProduct(app, "000002", "CACHACA", 12, 30, 0, 10);
    addStockProduct(app, "000003", "GELO", 0.1, 0, 0, 100);
    // Gives the second component a ledger balance of 10, the same as its counter, for the minimum
    // warning to start from. The row has no HISTORICO and no SAIDA, so the counts by 'FESTA' pass
    // over it.
    app.exec("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA) VALUES (GEN_ID(ESTFIC, 1), '000002', '2020-01-01', 10)");
    addKit(app, "CAIP", "CAIPIRINHA", 25);
    // The amounts are for one kit, so a movement of 2 kits moves 1.5, 4 and 1.
    addKitItem(app, "CAIP", "000001", 0.75);
    addKitItem(app, "CAIP", "000002", 2);
    addKitItem(app, "CAIP", "000003", 0.5);
}

// Fills supplier, cost centre and client together whatever the direction, so the tests can see
// which of them the postings keep.
KitMovement caipirinhas(bool entry, double quantity)
{
    return {.kitCode = "CAIP",
            .entry = entry,
            .quantity = quantity,
            .date = QDate(2026, 12, 18),
            .history = "FESTA",
            .supplier = 8,
            .costCentre = 3,
            .client = 45,
            .name = "[KIT] CAIPIRINHA",
            .operatorName = "MARIA"};
}

} // namespace

// Each test that needs a database opens its own TestShop, so no rows are carried from one test or
// data row to the next.
class KitMovementTest : public QObject {
    Q_OBJECT

private slots:
    void componentPostingsCarryTheMovement_data()
    {
        QTest::addColumn<bool>("entry");
        QTest::newRow("kit exit") << false;
        QTest::newRow("kit entry") << true;
    }
    void componentPostingsCarryTheMovement()
    {
        QFETCH(bool, entry);
        // Each posted quantity is the component's amount times the 2 kits: 0.75 gives 1.5, 0.1
        // gives 0.2 and 3 gives 6. The postings must come back in the order of the components, as
        // the loop compares them by index.
        const std::vector<PostingRequest> postings = kitComponentPostings(
            caipirinhas(entry, 2),
            {{"000001", "LIMAO", 0.75, 1.0}, {"000002", "CACHACA", 0.1, {}}, {"000003", "GELO", 3, 0.2}});
        QCOMPARE(postings.size(), std::size_t(3));
        const QStringList codes{"000001", "000002", "000003"};
        const QList<double> quantities{1.5, 0.2, 6};
        for (int i = 0; i < 3; ++i) {
            const PostingRequest& posting = postings[std::size_t(i)];
            QCOMPARE(posting.kind, entry ? PostingKind::KitEntry : PostingKind::KitExit);
            QCOMPARE(posting.productCode, codes[i]);
            QCOMPARE(posting.quantity, quantities[i]);
            QCOMPARE(posting.date, std::optional<QDate>(QDate(2026, 12, 18)));
            QCOMPARE(posting.history, QString("FESTA"));
            QCOMPARE(posting.client, std::optional<int>(45));
            // Direction decides the party: an entry keeps the supplier and leaves the cost centre
            // empty, an exit does the opposite. The client stays on both.
            QCOMPARE(posting.supplier, entry ? std::optional<int>(8) : std::nullopt);
            QCOMPARE(posting.costCentre, entry ? std::nullopt : std::optional<int>(3));
        }
        QVERIFY(kitComponentPostings(caipirinhas(entry, 2), {}).empty());
    }

    void wholeKitWithItsLogLines()
    {
        TestShop app;
        addCaipirinha(app);
        StockPosting posting(app.connection());
        const std::vector<PostingResult> posted = postKitMovement(posting, caipirinhas(false, 2));
        QCOMPARE(posted.size(), std::size_t(3));
        // Asking for SAIDA leaves out the opening row of '000002', which has only an ENTRADA.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE SAIDA IS NOT NULL AND HISTORICO = 'FESTA'"), 3);
        // Two kits at 2 each take 4 of '000002', valued at the 12 given to the product when it was
        // added.
        QCOMPARE(count(app,
                       "SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000002' AND SAIDA = 4 AND VALOR = 12 "
                       "AND CCUSTO = 3 AND CLIENTE = 45"),
                 1);
        // The log writes the quantity with a decimal comma and three decimals. STARTING WITH
        // compares only the beginning, so whatever follows the quantity is left open.
        QCOMPARE(count(app,
                       "SELECT COUNT(*) FROM LOGS WHERE USUARIO = 'MARIA' AND HISTORICO STARTING WITH "
                       "'Movimentou Produdo Saida Qt 4,000'"),
                 1);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM LOGS"), 3);
        // The exit of 4 from a balance of 10 falls below the minimum of 30; the other components have none.
        QVERIFY(!posted[0].minimumWarning && posted[1].minimumWarning && !posted[2].minimumWarning);
        // The balance of 10 less the exit of 4.
        QCOMPARE(posted[1].minimumWarning->stockAfter, 6.0);
        // A kit moves no counter.
        QCOMPARE(app.scalar("SELECT SUM(ESTGERAL) FROM PRODUTOS").toDouble(), 150.0);
    }

    // Whatever part of the kit the database refuses, a component row, a log line or the last row, nothing of the
    // kit is left.
    void aRefusedPartLeavesNothingOfTheKit_data()
    {
        // Each value is the rest of a CREATE TRIGGER statement, put after the trigger's name by
        // the test.
        QTest::addColumn<QString>("trigger");
        QTest::newRow("first component") << "FOR ESTFIC BEFORE INSERT AS BEGIN IF (NEW.CODIGO = '000001') THEN "
                                            "EXCEPTION REFUSED; END";
        // By now the first component's row has gone in, so this case needs a real rollback, unlike
        // a refusal at the very first row.
        QTest::newRow("middle component") << "FOR ESTFIC BEFORE INSERT AS BEGIN IF (NEW.CODIGO = '000002') THEN "
                                             "EXCEPTION REFUSED; END";
        QTest::newRow("last component") << "FOR ESTFIC BEFORE INSERT AS BEGIN IF (NEW.CODIGO = '000003') THEN "
                                           "EXCEPTION REFUSED; END";
        // Only '000002' logs 'Qt 4,000', as the other two move 1,500 and 1,000. The refusal thus
        // comes from the log table while the component rows themselves are accepted.
        QTest::newRow("a log line") << "FOR LOGS BEFORE INSERT AS BEGIN IF (NEW.HISTORICO CONTAINING 'Qt 4,000') "
                                       "THEN EXCEPTION REFUSED; END";
    }
    void aRefusedPartLeavesNothingOfTheKit()
    {
        QFETCH(QString, trigger);
        TestShop app;
        addCaipirinha(app);
        // The exception has to exist before the trigger, whose body names it.
        app.exec("CREATE EXCEPTION REFUSED 'recusado'");
        app.exec("CREATE TRIGGER REFUSE_KIT " + trigger);
        StockPosting posting(app.connection());
        bool refused = false;
        try {
            postKitMovement(posting, caipirinhas(false, 2));
        } catch (const ZelmarError& error) {
            // Looks for the trigger's own message, so that an error with another cause doesn't
            // pass for the expected refusal.
            refused = error.text().contains("recusado");
        }
        QVERIFY(refused);
        // Counted by history because the opening row of '000002' was there before the movement and
        // must stay.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO = 'FESTA'"), 0);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM LOGS"), 0);

        // With the trigger gone, the same StockPosting posts the whole kit: the failed attempt
        // must leave neither the object nor its connection stuck in a half-finished transaction.
        app.exec("DROP TRIGGER REFUSE_KIT");
        QCOMPARE(postKitMovement(posting, caipirinhas(false, 2)).size(), std::size_t(3));
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO = 'FESTA'"), 3);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM LOGS"), 3);
    }

    void aKitWithoutComponentsPostsNothing()
    {
        TestShop app;
        // The kit exists but gets no items, which is a valid empty result and not an error.
        addKit(app, "VAZIO", "KIT SEM ITENS");
        StockPosting posting(app.connection());
        KitMovement empty = caipirinhas(true, 3);
        empty.kitCode = "VAZIO";
        QVERIFY(postKitMovement(posting, empty).empty());
        // No products or opening rows are added in this test, so the whole table can be counted
        // without a filter.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC"), 0);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM LOGS"), 0);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp;
// without it the class's meta-object code would not be built in.
ZELMAR_TEST_MAIN(KitMovementTest)
#include "tst_kit_movement.moc"
