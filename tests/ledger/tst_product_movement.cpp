// A product movement of the movement window over a real database: the posting, its log line and on an entry the
// supplier's link, each refusal where the database makes it.
#include "core/ZelmarError.h"
#include "ledger/ProductMovement.h"
#include "support/KitFixtures.h"
#include "support/OrderRows.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

using namespace zelmar;
using namespace zelmar::test;

namespace {

// The same movement for each case, with only direction and supplier varying. The values are given
// by position, so they depend on the order of the fields in MovementInputs.
MovementInputs arroz(const QString& direction, int supplier)
{
    return {"000012", QDate(2026, 12, 18), "BALCAO", direction, 5, 2.5, supplier, 3, 0};
}

} // namespace

class ProductMovementTest : public QObject {
    Q_OBJECT

private slots:
    // Each row names the movement, the table that refuses inserts, and what must be found
    // afterwards in the ledger, the log and the supplier links.
    void postedLoggedAndLinked_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("supplier");
        QTest::addColumn<QString>("refusedIn"); // the table a trigger refuses rows of; empty: none
        QTest::addColumn<bool>("posted");
        QTest::addColumn<QString>("logged"); // the log line, empty when none is written
        QTest::addColumn<bool>("linked");
        QTest::newRow("entry of a registered supplier")
            << "1" << 7 << "" << true << "Movimentou Produdo Entrada Qt 5,0 ARROZ" << true;
        QTest::newRow("entry without supplier")
            << "1" << 0 << "" << true << "Movimentou Produdo Entrada Qt 5,0 ARROZ" << false;
        // Only supplier 7 is registered by the test, so 99 gives an entry that is posted and
        // logged but not linked.
        QTest::newRow("entry of a supplier not registered")
            << "1" << 99 << "" << true << "Movimentou Produdo Entrada Qt 5,0 ARROZ" << false;
        QTest::newRow("exit links none") << "0" << 7 << "" << true << "Movimentou Produdo Saida Qt 5,0 ARROZ" << false;
        // A blank direction is posted and logged as an entry, yet unlike "1" it links no supplier,
        // even a registered one.
        QTest::newRow("blank direction enters without link")
            << "" << 7 << "" << true << "Movimentou Produdo Entrada Qt 5,0 ARROZ" << false;
        // The posting comes first: if it is refused, neither the log line nor the link may be
        // written. A refused log line or link, in the next two rows, takes nothing back.
        QTest::newRow("posting refused: nothing written") << "1" << 7 << "ESTFIC" << false << "" << false;
        QTest::newRow("log refused: posted and linked") << "1" << 7 << "LOGS" << true << "" << true;
        QTest::newRow("link refused: posted and logged")
            << "1" << 7 << "FORNEPROD" << true << "Movimentou Produdo Entrada Qt 5,0 ARROZ" << false;
    }
    void postedLoggedAndLinked()
    {
        QFETCH(QString, direction);
        QFETCH(int, supplier);
        QFETCH(QString, refusedIn);
        QFETCH(bool, posted);
        QFETCH(QString, logged);
        QFETCH(bool, linked);
        TestShop app;
        addStockProduct(app, "000012", "ARROZ", 2);
        addSupplier(app, 7, "CEREAIS LTDA");
        // The trigger is created after the product and the supplier are in place, so it can refuse
        // only rows of the movement itself.
        if (!refusedIn.isEmpty()) {
            app.exec("CREATE EXCEPTION REFUSED 'recusado'");
            app.exec("CREATE TRIGGER REFUSE_ROW FOR " + refusedIn + " BEFORE INSERT AS BEGIN EXCEPTION REFUSED; END");
        }
        StockPosting posting(app.connection());
        std::optional<ProductMovementOutcome> outcome;
        try {
            // The quantity is handed over as the text "5,0" besides the number 5 in arroz, and the
            // log line must show it in that form.
            outcome = postProductMovement(posting, app.logon, arroz(direction, supplier),
                                          {.quantity = "5,0", .name = "ARROZ", .operatorName = "MARIA"});
        } catch (const ZelmarError& error) {
            // Only the trigger's own message is accepted, so an unrelated error cannot pass for
            // the expected refusal.
            QVERIFY2(error.text().contains("recusado"), qPrintable(error.text()));
        }
        // The outcome stays empty when the posting throws. A refused log line or link throws
        // nothing and still gives an outcome.
        QCOMPARE(bool(outcome), posted);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000012' AND HISTORICO = 'BALCAO'"),
                 posted ? 1 : 0);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM LOGS"), logged.isEmpty() ? 0 : 1);
        if (!logged.isEmpty())
            QCOMPARE(app.scalar("SELECT HISTORICO FROM LOGS").toString(), logged);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM FORNEPROD WHERE FORNE = 7 AND PROD = '000012'"), linked ? 1 : 0);
        // After a refused posting there is no outcome to look into; the checks of the tables above
        // are all there is.
        if (!outcome)
            return;
        // The outcome carries the log text even when the LOGS row was refused, so the caller still
        // has it.
        QCOMPARE(outcome->logText,
                 QString("Movimentou Produdo %1 Qt 5,0 ARROZ").arg(direction == "0" ? "Saida" : "Entrada"));
        // Each refusal is reported in its own field, set exactly when that table refused its row.
        QCOMPARE(bool(outcome->logRefusal), refusedIn == "LOGS");
        QCOMPARE(bool(outcome->linkRefusal), refusedIn == "FORNEPROD");
    }
};

ZELMAR_TEST_MAIN(ProductMovementTest)
#include "tst_product_movement.moc"
