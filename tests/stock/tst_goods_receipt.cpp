// The goods receipt over a real database: lines typed and imported from a purchase order, the sale-price rule,
// processing through the posting service, the consumed order, refusals and the entry order.
#include "data/Connection.h"
#include "PreviewPage.h"
#include "ShopWindow.h"
#include "stock/UnitNFEntrada.h"
#include "support/OrderRows.h"
#include "support/ProductRows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"
#include "ui/DateEdit.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>

using namespace zelmar;
using namespace zelmar::test;

namespace {

QString labelText(const QWidget& window, const QString& name) { return box<QLabel>(window, name)->text(); }
int listed(const QWidget& window) { return box<QTableView>(window, "DBGrid1")->model()->rowCount(); }
// Returns the text as the grid shows it, with a decimal comma. The tests read column 0 as the
// code, 1 as the name, 2 as the quantity, 3 as the unit cost and 4 as the line total.
QString cell(const QWidget& window, int row, int column)
{
    auto* model = box<QTableView>(window, "DBGrid1")->model();
    return model->index(row, column).data().toString();
}

// All stocks and averages start at zero, so the figures after a receipt come from its lines alone.
// Only 000001 has a supplier of its own, which unknownSupplierPutsBackTheProductsOwn relies on.
void addProducts(TestApp& app)
{
    addSupplier(app, 5, "DISTRIBUIDORA SOL");
    addProduct(app,
               {{"CODIGO", "000001"},
                {"NOME", "ARROZ"},
                {"CUSTO", 2.0},
                {"VALOR", 3.5},
                {"MEDIO", 0.0},
                {"ESTGERAL", 0.0},
                {"FORNECEDOR", 5}});
    addProduct(app,
               {{"CODIGO", "000002"},
                {"NOME", "FEIJAO"},
                {"CUSTO", 10.0},
                {"VALOR", 14.0},
                {"MEDIO", 0.0},
                {"ESTGERAL", 0.0}});
    addProduct(
        app,
        {{"CODIGO", "000003"}, {"NOME", "ACUCAR"}, {"CUSTO", 1.0}, {"VALOR", 2.0}, {"MEDIO", 0.0}, {"ESTGERAL", 0.0}});
}

// A line typed as the operator does: code, quantity, cost and sale, then "&Confirme".
void typeLine(QWidget& window, const QString& code, const QString& quantity, const QString& cost = QString(),
              const QString& sale = QString())
{
    typeInto(window, "Edit1", code);
    pressEnterOnFocus();
    typeInto(window, "Edit3", quantity);
    // A null string means the argument was left out, and the box keeps the value that the product
    // lookup put there. An empty but non-null string would be typed, so the two are not
    // interchangeable.
    if (!cost.isNull())
        typeInto(window, "Edit5", cost);
    if (!sale.isNull())
        typeInto(window, "Edit4", sale);
    click(window, "BitBtn1");
}

// A database null also reads as 0.0 here, so a comparison with 0.0 does not tell a null from a
// zero.
double column(TestApp& app, const QString& code, const QString& name)
{
    return productColumn(app, code, name).toDouble();
}

int ledgerRows(TestApp& app, const QString& code)
{
    return countOf(app, "SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = :C", {{"C", code}});
}

// Clicks the import button straight after typing, with no Enter in between. The path by Enter is
// tested in anOrderReceivedInPartImportsOnlyWhatWaits.
void importOrder(QWidget& window, const QString& number)
{
    typeInto(window, "Edit8", number);
    click(window, "BitBtn5");
}

// Tab from the focused widget on until `name` has the focus; false when it never gets it.
bool tabTo(const QString& name)
{
    // The limit of 30 steps ends the loop when the widget cannot be reached by Tab. The name is
    // compared before each key press, so no Tab is sent if the focus is already there.
    for (int step = 0; step < 30 && focusedName() != name; ++step)
        pressKeyOnFocus(Qt::Key_Tab);
    return focusedName() == name;
}

} // namespace

// Lines collect in the window's list, typed or imported, and reach ESTFIC and the stock only
// through BitBtn3. Most checks therefore come in two halves: what the window shows and what the
// database holds. Orders, company settings and triggers are written before the window opens, and
// each test or data row gets a fresh start through init.
class GoodsReceiptTest : public QObject {
    Q_OBJECT

    ShopWindow<TFormNFEntrada> desk_{addProducts};

private slots:
    // Every test starts on a database with the products; it opens the window when it has written the rest.
    void init() { desk_.start(); }
    void cleanup() { desk_.finish(); }

    void opensEmpty()
    {
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        QCOMPARE(window.windowTitle(), QString(".: Entrada N. Fiscais :."));
        QCOMPARE(focusedName(), QString("Edit7"));
        QCOMPARE(labelText(window, "Label11"), QString("0,00"));
        QVERIFY(box<DateEdit>(window, "MaskEdit1")->isBlank());
        QCOMPARE(listed(window), 0);
    }

    // The whole receipt with the keyboard: header, a line, and Enter on "&Confirme" adds it.
    void keyboardJourneyAddsALine()
    {
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        typeOnFocus("123");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("MaskEdit1"));
        // Day, month and two-digit year: this is 5 March 2024, stored as 2024-03-05.
        typeOnFocus("050324");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit2"));
        typeOnFocus("compra mensal");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit6"));
        typeOnFocus("5");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit1"));
        typeOnFocus("1");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit3"));
        QCOMPARE(labelText(window, "Label2"), QString("ARROZ"));
        QCOMPARE(labelText(window, "Label15"), QString("Estoque..: 0,0"));
        // Enter on the code fills in the product's current cost and sale price, so the operator
        // can pass both boxes with Enter alone.
        QCOMPARE(boxText(window, "Edit5"), QString("2,00"));
        QCOMPARE(boxText(window, "Edit4"), QString("3,50"));
        // A point is accepted as the decimal sign; the grid shows the same quantity as 12,5.
        typeOnFocus("12.5");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit5"));
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit4"));
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("BitBtn1"));
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit1"));
        QCOMPARE(boxText(window, "Edit1"), QString());
        QCOMPARE(listed(window), 1);
        QCOMPARE(cell(window, 0, 0), QString("000001"));
        QCOMPARE(cell(window, 0, 1), QString("ARROZ"));
        QCOMPARE(cell(window, 0, 2), QString("12,5"));
        // 12,5 units at 2,00 each, which is also the window's total while this is the only line.
        QCOMPARE(cell(window, 0, 4), QString("25,00"));
        QCOMPARE(labelText(window, "Label11"), QString("25,00"));
        QCOMPARE(boxText(window, "Edit7"), QString("123"));

        click(window, "BitBtn3");
        QVERIFY(app.dialogs.errors().isEmpty());
        // VALOR holds the unit cost, not the line total, and PEDIDO holds the supplier number
        // typed into Edit6, not the number of a purchase order. The history is stored in capitals
        // although it was typed in lower case.
        QCOMPARE(countOf(app,
                         "SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000001' AND ENTRADA = 12.5 AND VALOR = 2 "
                         "AND NFISCAL = 123 AND PEDIDO = 5 AND DATA = '2024-03-05' "
                         "AND HISTORICO = 'NF:123 OBS:COMPRA MENSAL'"),
                 1);
        QCOMPARE(column(app, "000001", "ESTGERAL"), 12.5);
        QCOMPARE(listed(window), 0);
        QCOMPARE(labelText(window, "Label11"), QString("0,00"));
        QCOMPARE(boxText(window, "Edit7"), QString());
        QVERIFY(box<DateEdit>(window, "MaskEdit1")->isBlank());
    }

    // An imported line costs the order price plus its IPI: 10,00 with 15 per cent gives 11,50, and
    // the item with 0 stays at 10,00. The total is 3 x 11,50 + 4 x 10,00 = 74,50. The extra 18 on
    // the first item must leave the cost unchanged.
    void importedOrderLinesCarryTheIpi()
    {
        TestApp& app = desk_.app();
        addOrder(app, 9, 5);
        addOrderItem(app, 9, "000002", 3, 10.0, 15, 18);
        addOrderItem(app, 9, "000003", 4, 10.0, 0);
        QVERIFY(desk_.open());
        TFormNFEntrada& window = desk_.window();
        importOrder(window, "9");
        QCOMPARE(listed(window), 2);
        QCOMPARE(cell(window, 0, 1), QString("FEIJAO"));
        QCOMPARE(cell(window, 0, 3), QString("11,50"));
        QCOMPARE(cell(window, 1, 3), QString("10,00"));
        QCOMPARE(labelText(window, "Label11"), QString("74,50"));
        // The import also fills the header, taking the supplier from the order and the history
        // from its number, and then puts the focus on the document box, which the order cannot
        // fill.
        QCOMPARE(boxText(window, "Edit6"), QString("5"));
        QCOMPARE(boxText(window, "Edit2"), QString("PEDIDO N.9"));
        QCOMPARE(focusedName(), QString("Edit7"));
    }

    // Text that is no number turns the box into 0, while a number without an order stays as typed.
    // In both cases nothing is listed and no message is shown. Order 9 exists so that an import
    // which ignored the typed number would be noticed.
    void ordersThatAreNotThereImportNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("boxAfter");
        QTest::newRow("not a number") << "nove"
                                      << "0";
        QTest::newRow("no such order") << "77"
                                       << "77";
    }
    void ordersThatAreNotThereImportNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, boxAfter);
        TestApp& app = desk_.app();
        addOrder(app, 9, 5);
        addOrderItem(app, 9, "000002", 3, 10.0, 0);
        QVERIFY(desk_.open());
        TFormNFEntrada& window = desk_.window();
        importOrder(window, typed);
        QCOMPARE(listed(window), 0);
        QCOMPARE(boxText(window, "Edit8"), boxAfter);
        QVERIFY(app.dialogs.messages().isEmpty());
    }

    // Order 9 must be gone after its lines are posted, header and items alike. Order 10 shares
    // product 000003 with it and must remain, which shows that deletion goes by order and not by
    // product.
    void processingAnImportedOrderPostsItAndDeletesItOnce()
    {
        TestApp& app = desk_.app();
        addOrder(app, 9, 5);
        addOrderItem(app, 9, "000002", 3, 10.0, 15);
        addOrderItem(app, 9, "000003", 4, 10.0, 0);
        addOrder(app, 10, 5);
        addOrderItem(app, 10, "000003", 1, 1.0, 0);
        QVERIFY(desk_.open());
        TFormNFEntrada& window = desk_.window();
        importOrder(window, "9");
        click(window, "BitBtn3");
        QVERIFY(app.dialogs.errors().isEmpty());
        // With no document the history keeps a bare "NF:" and NFISCAL is null. The goods issue
        // differs here: it leaves the prefix out.
        QCOMPARE(countOf(app,
                         "SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000002' AND ENTRADA = 3 AND VALOR = 11.5 "
                         "AND PEDIDO = 5 AND HISTORICO = 'NF: OBS:PEDIDO N.9' AND NFISCAL IS NULL"),
                 1);
        // The product's cost becomes the price with IPI, 11,50, and not the 10,00 of the order.
        QCOMPARE(column(app, "000002", "CUSTO"), 11.5);
        QCOMPARE(column(app, "000002", "ESTGERAL"), 3.0);
        QCOMPARE(column(app, "000003", "ESTGERAL"), 4.0);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPRAS WHERE CODIGO = 9"), 0);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPPED WHERE CODPED = 9"), 0);
        // The number stays in the box after processing, so the box alone must not decide which
        // order the next run deletes.
        QCOMPARE(boxText(window, "Edit8"), QString("9"));

        // The next list, with the order box unchanged, consumes no other order.
        typeLine(window, "1", "1");
        click(window, "BitBtn3");
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPRAS WHERE CODIGO = 10"), 1);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPPED WHERE CODPED = 10"), 1);
    }

    // The second line's stock figure counts the first line's entry: 10 at 2,00 gives an average of 2,00; 10
    // more at 4,00 over a stock of 10 gives 3,00 (4,00 if the first entry were missed).
    void secondLineOfAProductSeesTheFirst()
    {
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        typeLine(window, "1", "10", "2");
        typeLine(window, "1", "10", "4");
        QCOMPARE(listed(window), 2);
        click(window, "BitBtn3");
        QCOMPARE(column(app, "000001", "MEDIO"), 3.0);
        QCOMPARE(column(app, "000001", "ESTGERAL"), 20.0);
        // CUSTO takes the cost of the last line, 4, while MEDIO holds the weighted average of
        // both, (10 x 2 + 10 x 4) / 20 = 3.
        QCOMPARE(column(app, "000001", "CUSTO"), 4.0);
    }

    // One product for each case. 000003 is typed with a new sale price and goes from 2,00 to 2,75.
    // 000002 comes from the order and keeps its 14,00. 000001 is typed with the sale box left as
    // filled in, so it is written back as the same 3,50. The import in the middle adds to the list
    // and leaves the lines already typed in place.
    void aTypedLineSetsTheSalePriceAnImportedOneDoesNot()
    {
        TestApp& app = desk_.app();
        addOrder(app, 9, 5);
        addOrderItem(app, 9, "000002", 3, 10.0, 0);
        QVERIFY(desk_.open());
        TFormNFEntrada& window = desk_.window();
        typeLine(window, "3", "2", "1,5", "2,75");
        importOrder(window, "9");
        typeLine(window, "1", "1"); // sale box prefilled with the current price
        click(window, "BitBtn3");
        QCOMPARE(column(app, "000003", "VALOR"), 2.75);
        QCOMPARE(column(app, "000002", "VALOR"), 14.0);
        QCOMPARE(column(app, "000001", "VALOR"), 3.5);
    }

    // With VENDA set, leaving the cost box copies the cost into the sale box, so 12.5 appears
    // there as 12,5. With VENDA at 0 the sale box keeps the product's own price, 3,50.
    void saleFollowsTheCostWhenTheCompanySaysSo_data()
    {
        QTest::addColumn<int>("venda");
        QTest::addColumn<QString>("sale");
        QTest::newRow("VENDA set") << 1 << "12,5";
        QTest::newRow("VENDA 0") << 0 << "3,50";
    }
    void saleFollowsTheCostWhenTheCompanySaysSo()
    {
        QFETCH(int, venda);
        QFETCH(QString, sale);
        TestApp& app = desk_.app();
        app.exec("UPDATE EMPRESA SET VENDA = :V", {{"V", venda}});
        QVERIFY(desk_.open());
        TFormNFEntrada& window = desk_.window();
        typeInto(window, "Edit1", "1");
        pressEnterOnFocus();
        typeInto(window, "Edit5", "12.5");
        // The copy is made when Enter leaves the cost box, so this key press has to come before
        // the sale box is read.
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit4"));
        QCOMPARE(boxText(window, "Edit4"), sale);
    }

    // A missing code, a missing quantity and a quantity that is no number share one general
    // message, while a code that matches no product has its own. The texts are compared with their
    // padding, so the spaces belong to the expected value.
    void badLinesAreNotAdded_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << ""
                                 << "3"
                                 << "|      Erro no preenchimento...      |";
        QTest::newRow("quantity not a number") << "1"
                                               << "tres"
                                               << "|      Erro no preenchimento...      |";
        QTest::newRow("no quantity") << "1"
                                     << ""
                                     << "|      Erro no preenchimento...      |";
        QTest::newRow("unknown product") << "4711"
                                         << "3"
                                         << "        Produto Nao Localizado          ";
    }
    void badLinesAreNotAdded()
    {
        QFETCH(QString, code);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        typeLine(window, code, quantity);
        QCOMPARE(listed(window), 0);
        // Looks for the message among those shown, since typeLine goes on to type the quantity and
        // click confirm even after the lookup has failed.
        QVERIFY(app.dialogs.messages().contains(message));
    }

    // Unlike a bad quantity, a bad cost is reported with the typed text and the name of the box,
    // and the focus goes to that box for correction. Exactly one message is expected, so the
    // general one must not follow it.
    void aCostThatIsNoNumberIsRefused()
    {
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        typeLine(window, "1", "3", "dois");
        QCOMPARE(listed(window), 0);
        QCOMPARE(app.dialogs.messages().size(), 1);
        QVERIFY2(app.dialogs.messages().first().contains("\"dois\" não é um número válido em \"Custo\""),
                 qPrintable(app.dialogs.messages().first()));
        QCOMPARE(QApplication::focusWidget(), box(window, "Edit5"));
    }

    void unknownSupplierPutsBackTheProductsOwn()
    {
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        // Adding this line loads product 000001, whose supplier is 5. That is the number expected
        // back in the box once 444 turns out to be unknown.
        typeLine(window, "1", "1");
        typeInto(window, "Edit6", "444");
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.messages(), QStringList{"        Fornecedor não Localizado          "});
        QCOMPARE(boxText(window, "Edit6"), QString("5"));
        QCOMPARE(focusedName(), QString("Edit6"));
    }

    // Row 0 is made current because the button removes the selected line. What remains is 3 units
    // of 000002 at 10,00, so the total falls to 30,00. The line was only pending, so the ledger
    // has nothing to reverse.
    void removingALineAsksAndPostsNothing()
    {
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        typeLine(window, "1", "2");
        typeLine(window, "2", "3");
        auto* grid = box<QTableView>(window, "DBGrid1");
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // The answer has to be ready before the click, because the question is asked while the
        // click is being handled.
        app.dialogs.answerYes();
        click(window, "BitBtn4");
        QCOMPARE(app.dialogs.questions(), QStringList{"Deseja Excluir Este Registro ?"});
        QCOMPARE(listed(window), 1);
        QCOMPARE(cell(window, 0, 0), QString("000002"));
        QCOMPARE(labelText(window, "Label11"), QString("30,00"));
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM ESTFIC"), 0);
    }

    void closingWithPendingLinesPostsNothing()
    {
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        typeLine(window, "1", "2");
        QCOMPARE(listed(window), 1);
        click(window, "BitBtn2");
        QVERIFY(!window.isVisible());
        // Closes the window fully before the database is read, so that anything posted on the way
        // out would be counted. The app and its database stay usable after this call.
        desk_.close();
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM ESTFIC"), 0);
        QCOMPARE(column(app, "000001", "ESTGERAL"), 0.0);
    }

    // A date that does not exist is refused, not replaced by today's; a blank one takes today's.
    void anImpossibleDateIsRefusedABlankOneIsToday()
    {
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        typeInto(window, "MaskEdit1", "3199");
        typeLine(window, "1", "2");
        click(window, "BitBtn3");
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM ESTFIC"), 0);
        // value(0) gives an empty string when no message was shown, so the check fails with a
        // report instead of reading past the end of the list.
        QVERIFY2(app.dialogs.messages().value(0).contains("não é uma data válida em \"Data\""),
                 qPrintable(app.dialogs.messages().value(0)));
        QCOMPARE(QApplication::focusWidget(), box(window, "MaskEdit1"));
        typeInto(window, "MaskEdit1", "");
        click(window, "BitBtn3");
        QCOMPARE(app.scalar("SELECT DATA FROM ESTFIC WHERE CODIGO = '000001'").toDate(), QDate::currentDate());
    }

    // A line the database refuses stops the run: the lines before it stay posted, it and the later ones stay
    // listed, the order is kept until all of its lines are in, and processing again posts no line twice.
    void aRefusedLineKeepsTheRestForTheNextRun()
    {
        TestApp& app = desk_.app();
        addOrder(app, 9, 5);
        addOrderItem(app, 9, "000002", 3, 10.0, 0);
        addOrderItem(app, 9, "000003", 4, 1.0, 0);
        app.exec("CREATE EXCEPTION LINHA_RECUSADA 'produto bloqueado para entrada'");
        // Only 000002 is refused, so the missing ledger row of 000003 shows that the run stopped,
        // not that the line itself was rejected.
        app.exec("CREATE TRIGGER RECUSA_LINHA FOR ESTFIC BEFORE INSERT AS BEGIN "
                 "IF (NEW.CODIGO = '000002') THEN EXCEPTION LINHA_RECUSADA; END");
        QVERIFY(desk_.open());
        TFormNFEntrada& window = desk_.window();
        typeLine(window, "1", "2");
        importOrder(window, "9");
        QCOMPARE(listed(window), 3);
        click(window, "BitBtn3");

        QCOMPARE(app.dialogs.errors().size(), 1);
        const QString said = app.dialogs.errors().first();
        QVERIFY2(said.startsWith("A linha 2 da lista (produto 000002) não foi lançada. As linhas antes dela foram "
                                 "lançadas."),
                 qPrintable(said));
        QVERIFY2(said.contains("produto bloqueado para entrada"), qPrintable(said));
        QVERIFY2(said.contains("continua na lista"), qPrintable(said));
        QCOMPARE(ledgerRows(app, "000001"), 1);
        QCOMPARE(ledgerRows(app, "000002"), 0);
        QCOMPARE(ledgerRows(app, "000003"), 0);
        QCOMPARE(column(app, "000002", "ESTGERAL"), 0.0);
        // The posted line has left the list and 000002 has moved up to row 0. The total covers
        // what still waits: 3 x 10,00 + 4 x 1,00 = 34,00.
        QCOMPARE(listed(window), 2);
        QCOMPARE(cell(window, 0, 0), QString("000002"));
        QCOMPARE(labelText(window, "Label11"), QString("34,00"));
        QCOMPARE(boxText(window, "Edit2"), QString("PEDIDO N.9"));
        // Both items remain although a line was already posted, because that line was typed and
        // did not belong to the order.
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPPED WHERE CODPED = 9"), 2);

        app.exec("DROP TRIGGER RECUSA_LINHA");
        click(window, "BitBtn3");
        // The error count includes the first run, so 1 means that the second run added none.
        QCOMPARE(app.dialogs.errors().size(), 1);
        // Still one row, and the stock of 2 below agrees: the second run started with the refused
        // line and did not repeat the first.
        QCOMPARE(ledgerRows(app, "000001"), 1);
        QCOMPARE(ledgerRows(app, "000002"), 1);
        QCOMPARE(ledgerRows(app, "000003"), 1);
        QCOMPARE(column(app, "000001", "ESTGERAL"), 2.0);
        QCOMPARE(column(app, "000002", "ESTGERAL"), 3.0);
        QCOMPARE(listed(window), 0);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPRAS WHERE CODIGO = 9"), 0);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPPED WHERE CODPED = 9"), 0);
    }

    // An order received in part, by the keyboard: another workstation takes an item out of the order after it
    // was imported, so its line is refused in the middle of the run; the window is closed, as after a crash, and
    // the order imported again brings exactly the item still waiting and says how many were received.
    void anOrderReceivedInPartImportsOnlyWhatWaits()
    {
        TestApp& app = desk_.app();
        addOrder(app, 9, 5);
        addOrderItem(app, 9, "000001", 2, 2.0, 0);
        addOrderItem(app, 9, "000003", 4, 1.0, 0);
        addOrderItem(app, 9, "000002", 3, 10.0, 0);
        addOrderItem(app, 9, "000003", 5, 1.0, 0);
        QVERIFY(desk_.open());
        // Used for both imports, so the second window has to start in the same state as the first:
        // focus on the document box and the same Tab order down to the order number. Enter there
        // moves to the import button, and Enter on the button imports and returns to the document
        // box.
        const auto importByKeyboard = [&] {
            QCOMPARE(focusedName(), QString("Edit7"));
            for (const char* next : {"MaskEdit1", "Edit2", "Edit6", "Edit8"}) {
                pressKeyOnFocus(Qt::Key_Tab);
                QCOMPARE(focusedName(), QString(next));
            }
            typeOnFocus("9");
            pressEnterOnFocus();
            QCOMPARE(focusedName(), QString("BitBtn5"));
            pressEnterOnFocus();
            QCOMPARE(focusedName(), QString("Edit7"));
        };
        importByKeyboard();
        QCOMPARE(listed(desk_.window()), 4);
        QVERIFY(app.dialogs.messages().isEmpty());

        // A connection of its own stands in for the other workstation, so the window still lists
        // an item that is no longer in the database. It is closed before processing starts.
        Connection other;
        other.setDatabaseName(app.database.path());
        other.setPassword(app.settings.databasePassword());
        other.open();
        other.execute("DELETE FROM COMPPED WHERE CODPED = 9 AND CODIGO = '000002'");
        other.close();
        QVERIFY(tabTo("BitBtn3"));
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.errors().size(), 1);
        const QString said = app.dialogs.errors().first();
        // The third line fails because its item has gone from the order, and the message says so
        // by order number.
        QVERIFY2(said.startsWith("A linha 3 da lista (produto 000002) não foi lançada.")
                     && said.contains("saiu do pedido 9"),
                 qPrintable(said));
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM ESTFIC"), 2);
        QCOMPARE(ledgerRows(app, "000002"), 0);
        // The two posted items are marked in RECEBIDO but not deleted. This mark outlives the
        // window and tells the next import what to leave out.
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPPED WHERE CODPED = 9 AND RECEBIDO IS NOT NULL"), 2);

        QVERIFY(desk_.open());
        // Taken only after the second open, so that it refers to the new window and not to the one
        // just replaced.
        TFormNFEntrada& window = desk_.window();
        importByKeyboard();
        QCOMPARE(app.dialogs.messages(), QStringList{"2 itens deste pedido já foram recebidos"});
        QCOMPARE(listed(window), 1);
        QCOMPARE(cell(window, 0, 0), QString("000003"));
        // The quantity 5 identifies the second item of 000003; the first one, with 4, was already
        // received.
        QCOMPARE(cell(window, 0, 2), QString("5"));
        QVERIFY(tabTo("BitBtn3"));
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.errors().size(), 1);
        QCOMPARE(listed(window), 0);
        QCOMPARE(column(app, "000001", "ESTGERAL"), 2.0);
        // 4 from the first run and 5 from the second. The ledger count of 3 below confirms that
        // nothing was posted again.
        QCOMPARE(column(app, "000003", "ESTGERAL"), 9.0);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM ESTFIC"), 3);
        // The order goes as soon as no item is left waiting. The one for 000002 was removed by the
        // other workstation, so it does not hold the order back.
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPRAS WHERE CODIGO = 9"), 0);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPPED WHERE CODPED = 9"), 0);
    }

    // The sheet is printed from the list before processing, so it must show both lines while the
    // ledger stays empty and the list stays as it was. Each expected string has to match a whole
    // printed text, and the quantity is printed as 7,5 with a decimal comma.
    void entryOrderPrintsThePendingList()
    {
        TestApp& app = desk_.app();
        app.exec("UPDATE EMPRESA SET EMPRESA = 'MERCADO CENTRAL', IESTADUAL = '4455'");
        QVERIFY(desk_.open());
        TFormNFEntrada& window = desk_.window();
        typeLine(window, "1", "2");
        typeLine(window, "2", "7,5");
        const QStringList texts = firstPreviewPage(app, [&] { click(window, "BitBtn7"); });
        for (const char* expected :
             {"ORDEM DE ENTRADA DE MERCADORIA", "MERCADO CENTRAL", "INSC ESTADUAL", "4455", "Codigo", "Produto",
              "Entrada", "000001", "ARROZ", "000002", "FEIJAO", "7,5", "Observação", "Encarregado"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM ESTFIC"), 0);
        QCOMPARE(listed(window), 2);
    }
};

// As Q_OBJECT is used in this .cpp file, the moc output is included after the class; its name
// follows the file's, so renaming the file means changing the include too.
ZELMAR_TEST_MAIN(GoodsReceiptTest)
#include "tst_goods_receipt.moc"
