// An opening stock the database refuses is said; on confirm the window stays with what was typed so the same
// posting can be made once the cause is gone, while the close box still closes it.
#include "registers/UnitEstIni.h"
#include "support/ProductRows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"
#include "ui/DateEdit.h"

#include <QApplication>

using namespace zelmar;
using namespace zelmar::test;

namespace {
int ledgerRows(TestApp& app) { return app.scalar("SELECT COUNT(*) FROM ESTFIC").toInt(); }

void refuseLedgerRows(TestApp& app)
{
    app.exec("CREATE EXCEPTION NO_LEDGER 'movimento recusado'");
    app.exec("CREATE TRIGGER REFUSE_LEDGER FOR ESTFIC BEFORE INSERT AS BEGIN EXCEPTION NO_LEDGER; END");
}

} // namespace

class InitialStockRefusedTest : public QObject {
    Q_OBJECT

private slots:
    void refusedOnConfirmKeepsTheTyping()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}});
        refuseLedgerRows(app);
        TFormEstIni window(app.context, "000001", QDate(2024, 1, 31));
        QVERIFY(showActive(window));
        typeInto(box<DateEdit>(window, "MaskEdit1"), "050324");
        box(window, "Edit1")->setFocus();
        pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        typeOnFocus("12.5");
        pressEnterOnFocus(); // to the button
        pressEnterOnFocus(); // confirm

        QVERIFY(window.isVisible());
        QCOMPARE(app.dialogs.errors().size(), 1);
        const QString said = app.dialogs.errors().first();
        QVERIFY2(said.startsWith("O estoque inicial do produto 000001 não foi lançado.\n"), qPrintable(said));
        QVERIFY2(said.contains("movimento recusado"), qPrintable(said));
        QVERIFY2(said.contains("O que foi digitado continua na tela"), qPrintable(said));
        QCOMPARE(boxText(window, "Edit1"), "12,5");
        QCOMPARE(boxText(window, "MaskEdit1"), "05/03/24");
        QCOMPARE(ledgerRows(app), 0);
        QCOMPARE(productColumn(app, "000001", "ESTGERAL"), QVariant());

        app.exec("DROP TRIGGER REFUSE_LEDGER");
        pressEnterOnFocus(); // the button still has the focus
        QVERIFY(!window.isVisible());
        QCOMPARE(app.dialogs.errors().size(), 1);
        QCOMPARE(productColumn(app, "000001", "ESTGERAL").toDouble(), 12.5);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000001' AND DATA = '2024-03-05' "
                            "AND ENTRADA = 12.5").toInt(),
                 1);
    }

    // Leaving by the close box is the operator's choice: the refusal is said and the window goes.
    void closeBoxAfterARefusalSaysItAndCloses()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}});
        refuseLedgerRows(app);
        TFormEstIni window(app.context, "000001", QDate(2024, 1, 31));
        QVERIFY(showActive(window));
        typeInto(box(window, "Edit1"), "7");
        window.close();

        QVERIFY(!window.isVisible());
        QCOMPARE(app.dialogs.errors().size(), 1);
        QVERIFY2(app.dialogs.errors().first().contains("movimento recusado"), qPrintable(app.dialogs.errors().first()));
        QCOMPARE(ledgerRows(app), 0);
        QCOMPARE(productColumn(app, "000001", "ESTGERAL"), QVariant());
    }
};

ZELMAR_TEST_MAIN(InitialStockRefusedTest)
#include "tst_initial_stock_refused.moc"
