// The purchase window over a real database: numbering, the header boxes, the items and their totals, the item
// windows, deletion and the printed order.
#include "purchasing/OrderItemWindow.h"
#include "purchasing/UnitCompras.h"
#include "reports/preview/ReportPreview.h"
#include "stock/UnitVerPedComp.h"
#include "support/OrderRows.h"
#include "support/ProductRows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Labels are looked up by object name, so renaming a widget in the window breaks these tests.
QString labelText(const QWidget& window, const QString& name) { return box<QLabel>(window, name)->text(); }

// An order 7 of supplier 1 with 10 × 5,00 at IPI 10 and 2 × 3,00 without IPI.
void addSampleOrder(TestApp& app)
{
    // Worked out once for the tests below: items 50 + 6 = 56, IPI 10% of 50 = 5, total 61. The 18
    // on the second item is ICMS and enters none of them.
    addSupplier(app, 1, "DISTRIBUIDORA SOL");
    addProduct(app, {{"CODIGO", "000001"}, {"NOME", "ARROZ"}, {"UNIDADE", "KG"}, {"CUSTO", 5.0}});
    addProduct(app, {{"CODIGO", "000002"}, {"NOME", "FEIJAO"}, {"UNIDADE", "KG"}, {"CUSTO", 3.0}});
    addOrder(app, 7, 1);
    addOrderItem(app, 7, "000001", 10, 5.0, 10);
    addOrderItem(app, 7, "000002", 2, 3.0, 0, 18);
}

// Makes the row current, which is what the alter and delete buttons go by. Rows count from 0.
void selectRow(const QWidget& window, int row)
{
    auto* grid = box<QTableView>(window, "DBGrid1");
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

} // namespace

// Each function builds its own TestApp, so they depend on no order among themselves. Answers and
// onWindow handlers have to be queued before the click that brings the dialog up: the handler runs
// inside that click, and what it found is checked right after it.
class PurchaseWindowTest : public QObject {
    Q_OBJECT

private slots:
    void newOrdersTakeConsecutiveNumbers()
    {
        TestApp app;
        TFormCompras window(app.context);
        QVERIFY(showActive(window));
        QCOMPARE(window.windowTitle(), QString(".: Controle de Compras :."));
        // With no order in the database the total still shows a formatted zero, not an empty
        // label.
        QCOMPARE(labelText(window, "Label16"), QString("0,00"));
        // One answer for each of the two clicks on BitBtn1 that follow.
        app.dialogs.answerYes(2);
        click(window, "BitBtn1");
        QCOMPARE(boxText(window, "DBEdit5"), QString("1"));
        click(window, "BitBtn1");
        QCOMPARE(app.dialogs.questions(),
                 QStringList({"Cadastrar um novo pedido de Compras ?", "Cadastrar um novo pedido de Compras ?"}));
        QCOMPARE(app.dialogs.shown.back().title, QString("Cadastrar"));
        QCOMPARE(boxText(window, "DBEdit5"), QString("2"));
        QCOMPARE(focusedName(), QString("DBEdit1"));
        // The counter in the company row moves along with the orders, so the number shown, the
        // stored order and SCL5 agree.
        QCOMPARE(app.scalar("SELECT SCL5 FROM EMPRESA").toInt(), 2);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPRAS WHERE CODIGO IN (1, 2)"), 2);
    }

    // Besides the order, the counter must stay at 0: the number may be drawn only after the yes,
    // or every refusal would leave a gap.
    void noOnTheQuestionCreatesNothing()
    {
        TestApp app;
        TFormCompras window(app.context);
        QVERIFY(showActive(window));
        app.dialogs.answerNo();
        click(window, "BitBtn1");
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPRAS"), 0);
        QCOMPARE(app.scalar("SELECT SCL5 FROM EMPRESA").toInt(), 0);
    }

    void opensOnTheFirstOrderWithItsTotals()
    {
        TestApp app;
        addSampleOrder(app);
        TFormCompras window(app.context);
        QVERIFY(showActive(window));
        QCOMPARE(boxText(window, "DBEdit5"), QString("7"));
        QCOMPARE(labelText(window, "DBText1"), QString("DISTRIBUIDORA SOL"));
        auto* grid = box<QTableView>(window, "DBGrid1");
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->index(0, 1).data().toString(), QString("ARROZ"));
        QCOMPARE(grid->model()->index(0, 2).data().toString(), QString("KG"));
        // Quantity times cost, 10 × 5,00, without the IPI. That appears only in the totals below
        // the grid.
        QCOMPARE(grid->model()->index(0, 7).data().toString(), QString("50,00"));
        // The three labels are the items' total, the IPI and their sum.
        QCOMPARE(labelText(window, "Label11"), QString("56,00"));
        QCOMPARE(labelText(window, "Label15"), QString("5,00"));
        QCOMPARE(labelText(window, "Label16"), QString("61,00"));
    }

    // Enter walks the boxes in the order a buyer fills them, which is not the order of their
    // names: DBEdit1, 3, 4, 2, 6 and then the confirm button. Nothing is clicked after the new
    // order is made, so a break in the focus chain sends the following text to the wrong box.
    void headerIsTypedBoxByBoxAndConfirmed()
    {
        TestApp app;
        addSupplier(app, 3, "ATACADO LUA");
        TFormCompras window(app.context);
        QVERIFY(showActive(window));
        app.dialogs.answerYes();
        click(window, "BitBtn1");
        QCOMPARE(focusedName(), QString("DBEdit1"));
        // Six digits are read as day, month and two-digit year: 010324 is stored as 1 March 2024.
        typeOnFocus("010324");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("DBEdit3"));
        typeOnFocus("150324");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("DBEdit4"));
        typeOnFocus("30 dias");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("DBEdit2"));
        typeOnFocus("3");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("DBEdit6"));
        // The supplier's name shows as soon as its code is left, before the header is confirmed.
        QCOMPARE(labelText(window, "DBText1"), QString("ATACADO LUA"));
        typeOnFocus("urgente");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("BitBtn6"));
        // Enter on the button confirms the header and passes the focus to BitBtn4, which inserts
        // items, so an order can be entered without the mouse.
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("BitBtn4"));
        QVERIFY(app.dialogs.errors().isEmpty());
        QCOMPARE(app.scalar("SELECT FORNE FROM COMPRAS WHERE CODIGO = 1").toInt(), 3);
        QCOMPARE(app.scalar("SELECT DATA FROM COMPRAS WHERE CODIGO = 1").toDate(), QDate(2024, 3, 1));
        QCOMPARE(app.scalar("SELECT ENTREGA FROM COMPRAS WHERE CODIGO = 1").toDate(), QDate(2024, 3, 15));
        // Typed in small letters, stored in capitals.
        QCOMPARE(app.scalar("SELECT PRAZO FROM COMPRAS WHERE CODIGO = 1").toString(), QString("30 DIAS"));
        QCOMPARE(app.scalar("SELECT OBS FROM COMPRAS WHERE CODIGO = 1").toString(), QString("URGENTE"));
    }

    // A header the database refuses is said, and what was typed stays to be confirmed again.
    void aRefusedHeaderIsSaidAndKept()
    {
        TestApp app;
        addSampleOrder(app);
        app.exec("CREATE EXCEPTION PEDIDO_RECUSADO 'pedido travado'");
        // The trigger makes the database refuse any update of an order, whatever the values, so
        // the failure comes from the write itself and not from a check in the window.
        app.exec("CREATE TRIGGER RECUSA_PEDIDO FOR COMPRAS BEFORE UPDATE AS BEGIN EXCEPTION PEDIDO_RECUSADO; END");
        TFormCompras window(app.context);
        QVERIFY(showActive(window));
        typeInto(window, "DBEdit4", "60 dias");
        click(window, "BitBtn6");
        QCOMPARE(app.dialogs.errors().size(), 1);
        QVERIFY2(app.dialogs.errors().first().startsWith("O pedido 7 não foi gravado.\n"),
                 qPrintable(app.dialogs.errors().first()));
        // The database's own reason has to follow the window's sentence.
        QVERIFY(app.dialogs.errors().first().contains("pedido travado"));
        // The box keeps the new text while the table still has the old one. Reloading the order
        // after the failure would throw away what was typed.
        QCOMPARE(boxText(window, "DBEdit4"), QString("60 DIAS"));
        QCOMPARE(app.scalar("SELECT PRAZO FROM COMPRAS WHERE CODIGO = 7").toString(), QString("30 DIAS"));

        app.exec("DROP TRIGGER RECUSA_PEDIDO");
        click(window, "BitBtn6");
        // The list of errors keeps growing during a test, so still 1 means that the second attempt
        // raised none.
        QCOMPARE(app.dialogs.errors().size(), 1);
        QCOMPARE(app.scalar("SELECT PRAZO FROM COMPRAS WHERE CODIGO = 7").toString(), QString("60 DIAS"));
    }

    // Supplier 99 is not in the database. The focus has to stay in the box so the code can be
    // typed over at once; moving on would leave the order with a supplier that does not exist.
    void unknownSupplierIsSaidAndTheFocusStays()
    {
        TestApp app;
        addSampleOrder(app);
        TFormCompras window(app.context);
        QVERIFY(showActive(window));
        typeInto(window, "DBEdit2", "99");
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.messages(), QStringList{"        Fornecedor não Localizado          "});
        QCOMPARE(focusedName(), QString("DBEdit2"));
    }

    void insertItemWindowByKeyboard()
    {
        TestApp app;
        addSampleOrder(app);
        addProduct(app, {{"CODIGO", "000003"}, {"NOME", "ACUCAR"}, {"UNIDADE", "PC"}, {"CUSTO", 4.0}});
        TFormCompras window(app.context);
        QVERIFY(showActive(window));
        bool accepted = false;
        app.dialogs.onWindow([&](QDialog& items) {
            QCOMPARE(items.windowTitle(), QString(".: Inserir Itens :."));
            QVERIFY(showActive(items));
            QCOMPARE(focusedName(), QString("Edit1"));
            // The cost is empty until a product is chosen.
            QCOMPARE(boxText(items, "Edit2"), QString());
            // A 3 is enough: it finds product 000003.
            typeOnFocus("3");
            pressEnterOnFocus();
            QCOMPARE(focusedName(), QString("Edit3"));
            QCOMPARE(labelText(items, "Label2"), QString("ACUCAR"));
            QCOMPARE(labelText(items, "Label3"), QString("Unidade.:PC"));
            QCOMPARE(labelText(items, "Label5"), QString("4,00"));
            // The product's own cost is offered as a start and can be overwritten.
            QCOMPARE(boxText(items, "Edit2"), QString("4,00"));
            typeOnFocus("6");
            pressEnterOnFocus();
            QCOMPARE(focusedName(), QString("Edit2"));
            // Selects the offered 4,00 so that typing replaces it instead of adding to it.
            pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
            // A decimal point is taken as well as the comma.
            typeOnFocus("2.5");
            pressEnterOnFocus();
            QCOMPARE(focusedName(), QString("Edit4"));
            typeOnFocus("12");
            pressEnterOnFocus();
            QCOMPARE(focusedName(), QString("Edit5"));
            typeOnFocus("20");
            pressEnterOnFocus();
            QCOMPARE(focusedName(), QString("BitBtn1"));
            pressEnterOnFocus();
            // A failed check inside the handler only leaves the handler. This last line is reached
            // only when all before it passed, and the QVERIFY after the click makes sure of that.
            accepted = items.result() == QDialog::Accepted;
        });
        click(window, "BitBtn4");
        QVERIFY(accepted);
        QCOMPARE(countOf(app,
                         "SELECT COUNT(*) FROM COMPPED WHERE CODPED = 7 AND CODIGO = '000003' AND QUANT = 6 "
                         "AND CUSTO = 2.5 AND ICM = 12 AND IPI = 20"),
                 1);
        // The new item adds 6 × 2.5 = 15 to the 56 and 20% of 15 = 3 to the IPI of 5: 71, 8 and 79
        // in all.
        QCOMPARE(labelText(window, "Label11"), QString("71,00"));
        QCOMPARE(labelText(window, "Label15"), QString("8,00"));
        QCOMPARE(labelText(window, "Label16"), QString("79,00"));
    }

    // Esc is pressed with a product and a quantity already typed, so there is something to lose.
    // The order must keep its two items.
    void escInTheItemWindowReturnsWithoutSaving()
    {
        TestApp app;
        addSampleOrder(app);
        TFormCompras window(app.context);
        QVERIFY(showActive(window));
        bool closed = false;
        app.dialogs.onWindow([&](QDialog& items) {
            QVERIFY(showActive(items));
            typeOnFocus("1");
            pressEnterOnFocus();
            typeOnFocus("4");
            pressKeyOnFocus(Qt::Key_Escape);
            closed = !items.isVisible();
        });
        click(window, "BitBtn4");
        QVERIFY(closed);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPPED"), 2);
    }

    // One bad box in each row, with the others good, so each refusal has a single cause.
    void badItemValuesSaveNothing_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("ipi");
        QTest::newRow("quantity not a number") << "1"
                                               << "dez"
                                               << "0";
        QTest::newRow("no product") << ""
                                    << "1"
                                    << "0";
        QTest::newRow("rate not whole") << "1"
                                        << "1"
                                        << "7,5";
    }
    void badItemValuesSaveNothing()
    {
        QFETCH(QString, product);
        QFETCH(QString, quantity);
        QFETCH(QString, ipi);
        TestApp app;
        addSampleOrder(app);
        TFormCompras window(app.context);
        QVERIFY(showActive(window));
        bool stayed = false;
        app.dialogs.onWindow([&](QDialog& items) {
            QVERIFY(showActive(items));
            typeInto(items, "Edit1", product);
            typeInto(items, "Edit3", quantity);
            typeInto(items, "Edit5", ipi);
            click(items, "BitBtn1");
            stayed = items.isVisible();
            // Whichever box was wrong, the focus returns to the first one.
            QCOMPARE(focusedName(), QString("Edit1"));
        });
        click(window, "BitBtn4");
        // The window must still be open after the refusal, with the typed values there to be
        // corrected.
        QVERIFY(stayed);
        QCOMPARE(app.dialogs.messages().last(), QString("|        Erro no preenchimento....         |"));
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPPED"), 2);
    }

    void alterItemShowsItsValuesAndRewritesThem()
    {
        TestApp app;
        addSampleOrder(app);
        // The same product as the second item, with other values. An update that went by product
        // code would hit both rows.
        addOrderItem(app, 7, "000002", 2.125, 3.3333, 5, 18);
        TFormCompras window(app.context);
        QVERIFY(showActive(window));
        // The third row, the item just added.
        selectRow(window, 2);
        app.dialogs.onWindow([&](QDialog& items) {
            QCOMPARE(items.windowTitle(), QString(".: Alterar Itens :."));
            QCOMPARE(boxText(items, "Edit1"), QString("000002"));
            // The boxes must show every decimal. With two places, 2,125 and 3,3333 would be cut
            // short, and confirming without a change would write the shortened values back.
            QCOMPARE(boxText(items, "Edit3"), QString("2,125"));
            QCOMPARE(boxText(items, "Edit2"), QString("3,3333"));
            QCOMPARE(boxText(items, "Edit4"), QString("18"));
            QCOMPARE(boxText(items, "Edit5"), QString("5"));
            click(items, "BitBtn1");
        });
        click(window, "BitBtn5");
        QVERIFY(app.dialogs.messages().isEmpty());
        QCOMPARE(countOf(app,
                         "SELECT COUNT(*) FROM COMPPED WHERE CODPED = 7 AND QUANT = 2.125 AND CUSTO = 3.3333 "
                         "AND ICM = 18 AND IPI = 5"),
                 1);
        // Still three items: altering replaces the item and does not add another one.
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPPED"), 3);
    }

    void deletingAnItemAsksFirst()
    {
        TestApp app;
        addSampleOrder(app);
        TFormCompras window(app.context);
        QVERIFY(showActive(window));
        selectRow(window, 0);
        app.dialogs.answerNo();
        // The no leaves both items in place, so the deletion further down can only come from the
        // yes.
        click(window, "BitBtn7");
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPPED"), 2);
        app.dialogs.answerYes();
        click(window, "BitBtn7");
        QCOMPARE(app.dialogs.questions().last(), QString("Deseja Excluir Este Registro ?"));
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPPED WHERE CODIGO = '000001'"), 0);
        // What remains is 2 × 3,00 without IPI. The totals have to follow the deletion without the
        // window being opened again.
        QCOMPARE(labelText(window, "Label16"), QString("6,00"));
    }

    void deletingTheOrderTakesItsItemsAndLeavesThePicker()
    {
        TestApp app;
        addSampleOrder(app);
        // A second order gives the window somewhere to go after the deletion, and its item shows
        // that only the items of order 7 are removed.
        addOrder(app, 8, 1);
        addOrderItem(app, 8, "000002", 1, 3.0, 0);
        TFormCompras window(app.context);
        QVERIFY(showActive(window));
        app.dialogs.answerYes();
        click(window, "BitBtn3");
        QCOMPARE(app.dialogs.questions(), QStringList{"Deseja excluir este pedido?"});
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPRAS WHERE CODIGO = 7"), 0);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPPED WHERE CODPED = 7"), 0);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPPED WHERE CODPED = 8"), 1);
        // The window moves on to the order that is left, and its total is 1 × 3,00.
        QCOMPARE(boxText(window, "DBEdit5"), QString("8"));
        QCOMPARE(labelText(window, "Label16"), QString("3,00"));

        // Built after the deletion, the picker reads the orders afresh and must list only order 8.
        TFormVerPedComp picker(app.context);
        auto* grid = box<QTableView>(picker, "DBGrid1");
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QString("8"));
    }

    void pickerMovesTheWindowToTheChosenOrder()
    {
        TestApp app;
        addSampleOrder(app);
        addOrder(app, 8, 1);
        addOrderItem(app, 8, "000002", 4, 3.0, 0);
        TFormCompras window(app.context);
        QVERIFY(showActive(window));
        app.dialogs.onWindow([](QDialog& picker) {
            QVERIFY(showActive(picker));
            // Moving to the second row chooses nothing yet, so the picker has to stay open until
            // Enter.
            pressKeyOnFocus(Qt::Key_Down);
            QVERIFY(picker.isVisible());
            pressEnterOnFocus();
            QVERIFY(!picker.isVisible());
        });
        click(window, "BitBtn2");
        QCOMPARE(boxText(window, "DBEdit5"), QString("8"));
        // 4 × 3,00 of order 8. The total has to change together with the order number, or the
        // window would show one order with the sums of another.
        QCOMPARE(labelText(window, "Label16"), QString("12,00"));
    }

    // On an empty database none of these buttons has anything to act on. They must neither open a
    // window nor ask a question, and must raise no error either.
    void withoutAnOrderTheItemButtonsDoNothing()
    {
        TestApp app;
        TFormCompras window(app.context);
        QVERIFY(showActive(window));
        for (const char* name : {"BitBtn3", "BitBtn4", "BitBtn5", "BitBtn7", "BitBtn8", "BitBtn6"})
            click(window, name);
        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::Window), 0);
        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::Question), 0);
        QVERIFY(app.dialogs.errors().isEmpty());
    }

    void printsTheOrderAndSavesItAsPdf()
    {
        TestApp app;
        addSampleOrder(app);
        // The printed heading takes the company's details from this row, so known values are put
        // there first.
        app.exec("UPDATE EMPRESA SET EMPRESA = 'MERCADO CENTRAL', CNPJ = '99.888.777/0001-66', IESTADUAL = '4455'");
        TFormCompras window(app.context);
        QVERIFY(showActive(window));
        QTemporaryDir folder;
        const QString pdf = folder.filePath("pedido.pdf");
        QStringList texts;
        app.dialogs.onWindow([&](QDialog& preview) {
            // A cast to a reference throws when the dialog is not the report preview, so another
            // window cannot pass for it.
            auto& report = dynamic_cast<reports::ReportPreview&>(preview);
            // Copied out of the preview, because the checks run after the click, when the
            // handler's reference can no longer be used.
            texts = report.document().pageTexts(0);
            // Queued before save(), which asks for a file name and takes this answer.
            app.dialogs.fileAnswers.push_back(pdf);
            report.save();
        });
        click(window, "BitBtn8");
        QVERIFY(app.dialogs.errors().isEmpty());
        // contains() on a list of strings matches whole entries, so "7" has to be a printed text
        // of its own and is not found inside a date or an amount.
        for (const char* expected : {"PEDIDO DE COMPRAS",
                                     "PEDIDO N.",
                                     "7",
                                     "MERCADO CENTRAL",
                                     "4455",
                                     "FORNECEDOR",
                                     "DISTRIBUIDORA SOL",
                                     "123456",
                                     "01/03/24",
                                     "15/03/24",
                                     "30 DIAS",
                                     "ENTREGAR CEDO",
                                     "ARROZ",
                                     "FEIJAO",
                                     "18",
                                     "SUB-TOTAL",
                                     "56,00",
                                     "5,00",
                                     "61,00",
                                     "Compras",
                                     "Gerência"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);

        // The saved file is read back by a separate program, pdftotext, which shows that its text
        // can be extracted and is not just a picture. The program has to be installed: if it
        // cannot be started, waitForFinished returns false and the test fails.
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(pdftotext.waitForFinished());
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        // Here contains() looks inside one long text, as the layout joins the pieces of a line.
        // The accented word checks that letters outside ASCII survive in the PDF.
        for (const char* expected : {"PEDIDO DE COMPRAS", "DISTRIBUIDORA SOL", "ARROZ", "61,00", "Gerência"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
    }
};

ZELMAR_TEST_MAIN(PurchaseWindowTest)
#include "tst_purchase_window.moc"
