// The stock count window worked with the keyboard alone: a count of one group opened, counted code by code (a
// scanned code is the code and Enter), reviewed on paper and posted; the database read back.
#include "ledger/LedgerBalance.h"
#include "ledger/StockCount.h"
#include "reports/UnitContagem.h"
#include "reports/engine/ReportExport.h"
#include "reports/preview/ReportPreview.h"
#include "support/LedgerRows.h"
#include "support/ShopDatabase.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/ToolOutput.h"
#include "support/WindowDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// Yesterday, so that a count's own date can be told from today's where a test types today for a
// count already open.
const QDate kCountDate = QDate::currentDate().addDays(-1);

// Products 000001 to 000011 of group 000001 "BEBIDAS", each with a ledger balance of 10 and MEDIO 2, and 000020 of
// group 000002.
void addShop(TestApp& app)
{
    // addGroup takes the bare number; the codes compared later, such as 000001, are padded to six
    // digits.
    addGroup(app, 1, "BEBIDAS");
    addGroup(app, 2, "LIMPEZA");
    for (int i = 1; i <= 11; ++i) {
        const QString code = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        // The product's stock and its ledger entry are both 10, so the two agree before any count
        // is posted.
        addProduct(app, ProductFixture{.code = code, .name = "BEBIDA " + code, .average = 2, .stock = 10});
        addLedger(app, {.code = code, .date = QDate(2026, 1, 5), .entry = 10.0});
    }
    // Belongs to the other group, to be refused when typed into a count of group 000001.
    addProduct(app, ProductFixture{.code = "000020", .group = "000002", .cost = 1});
}

// Sums the ledger up to today, so it includes adjustments posted during the test.
double balance(TestApp& app, const QString& code)
{
    return ledgerSumsToDate(app.connection(), code, QDate::currentDate()).balance();
}

QString labelText(const QWidget& window, const QString& name) { return window.findChild<QLabel*>(name)->text(); }
// Reads the model and not the view, so rows scrolled out of sight count too.
int gridRows(const QWidget& window, const QString& name)
{
    return window.findChild<QTableView*>(name)->model()->rowCount();
}

// From the code box to the group list, past the boxes a count keeps closed.
void openGroupOnFocus(int entriesDown, const QString& date)
{
    // Each Down moves one entry in the group list; one step from the start selects 000001, as the
    // first test checks.
    for (int i = 0; i < entriesDown; ++i)
        pressKeyOnFocus(Qt::Key_Down);
    pressEnterOnFocus();
    QCOMPARE(focusedName(), QString("MaskEdit1"));
    // The date is typed as six digits, ddMMyy, without separators.
    typeOnFocus(date);
    pressEnterOnFocus();
    QCOMPARE(focusedName(), QString("BitBtn1"));
    pressEnterOnFocus();
}

} // namespace

// Every test has its own database, so the first count opened in it is number 1, the number the
// messages and queries expect.
class StockCountWindowTest : public QObject {
    Q_OBJECT

private slots:
    void countOfAGroupByKeyboardReviewedAndPosted()
    {
        TestApp app;
        addShop(app);
        app.context.session.operatorName = "MARIA";
        TFormContagem window(app.context);
        QCOMPARE(window.windowTitle(), QString("Contagem e Ajuste de Estoque"));
        QVERIFY(showActive(window));
        QCOMPARE(focusedName(), QString("ComboBox1"));

        openGroupOnFocus(1, kCountDate.toString("ddMMyy"));
        QCOMPARE(focusedName(), QString("Edit1"));
        QCOMPARE(window.findChild<QComboBox*>("ComboBox1")->currentText(), QString("000001 - BEBIDAS"));
        QCOMPARE(labelText(window, "Label1"),
                 QString("Contagem nº 1 de %1 - grupo 000001").arg(kCountDate.toString("dd/MM/yy")));
        // Before anything is counted, this grid lists all 11 products of the group as still to do;
        // counted ones move to DBGrid1.
        QCOMPARE(gridRows(window, "DBGrid2"), 11);

        // Ten products, the first of them counted on a second shelf, the last one scanned.
        const QStringList focus = typeEachWithEnter({"1", "12", "2", "8",  "3", "10", "4", "9.5", "5", "0",
                                                     "6", "10", "7", "11", "8", "7",  "9", "10",  "1", "3"});
        // Codes sit at even positions and quantities at odd ones, so Enter leads from Edit1 to
        // Edit2 and back again.
        for (int i = 0; i < focus.size(); ++i)
            QCOMPARE(focus[i], QString(i % 2 ? "Edit1" : "Edit2"));
        // A second count of a product is added to the first, not put in its place, so goods on two
        // shelves can be counted apart.
        QCOMPARE(labelText(window, "Label3"), QString("000001 já estava contado: 12,0 + 3,0 = 15,0"));
        // The full six digits, as a scanner sends them; the codes above were typed without leading
        // zeros.
        typeOnFocus("000010");
        pressEnterOnFocus();
        QCOMPARE(labelText(window, "Label2"), QString("BEBIDA 000010"));
        typeOnFocus("13");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit1"));
        // Eleven quantities were typed, but 000001 twice, so there are 10 counted products and
        // only 000011 is left.
        QCOMPARE(gridRows(window, "DBGrid1"), 10);
        QCOMPARE(gridRows(window, "DBGrid2"), 1);

        // A code no product has, and one of another group, keep the focus for the code typed over them.
        app.dialogs.clear();
        // 999 exists nowhere, while 20 is read as 000020, a real product of group 000002; the two
        // get different messages.
        for (const QString& code : {QString("999"), QString("20")}) {
            typeOnFocus(code);
            pressEnterOnFocus();
            QCOMPARE(focusedName(), QString("Edit1"));
        }
        QCOMPARE(
            app.dialogs.messages(),
            QStringList({"        Produto Nao Localizado          ", "    Produto nao pertence a esta contagem    "}));

        // The product not counted is counted as 0, after a question.
        QVERIFY(backTabUntil("BitBtn2"));
        // The answer has to be queued before the key press that brings up the question.
        app.dialogs.answerYes();
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.questions(), QStringList({"Contar como 0 os 1 produtos não contados?"}));
        QCOMPARE(gridRows(window, "DBGrid2"), 0);
        QCOMPARE(gridRows(window, "DBGrid1"), 11);

        // The review previewed, and saved as a PDF as the preview saves it.
        QStringList review;
        QTemporaryDir folder;
        const QString pdf = folder.filePath("revisao.pdf");
        app.dialogs.onWindow([&](QDialog& preview) {
            const ReportDocument& document = dynamic_cast<ReportPreview&>(preview).document();
            review = document.pageTexts(0);
            // Exported from inside the handler, while the preview still holds the document, so the
            // screen and the PDF come from the same one.
            exportDocument(document, ExportFormat::Pdf, pdf);
        });
        QVERIFY(backTabUntil("BitBtn3"));
        pressEnterOnFocus();
        // The preview took the activation; the window needs it back before the focus can be read.
        QVERIFY(showActive(window));
        QCOMPARE(focusedName(), QString("BitBtn3"));
        // Here 9,5 is the count of 000004 and -0,5 its difference from 10, while 15,0 is the 12
        // and 3 of 000001 added up.
        for (const QString text :
             {"Controle de Zelmar - Revisão da Contagem", "GRUPO/FAMILIA: ", "BEBIDAS", "TOTAL SOBRA", "18,00", "51,00",
              "9,5", "-0,5", "15,0", "Todos os produtos foram contados."})
            QVERIFY2(review.contains(text), qPrintable(text + " in " + review.join('|')));
        // The -20,00 is ten missing units at MEDIO 2, the loss on 000005 and likewise on 000011.
        const QString printed = pdfText(pdf);
        for (const QString text :
             {"Revisão da Contagem", "CONTAGEM Nº 1 DE", "TOTAL SOBRA", "18,00", "51,00", "-20,00"})
            QVERIFY2(printed.contains(text), qPrintable(text + " in " + printed));

        app.dialogs.clear();
        app.dialogs.answerYes();
        pressKeyOnFocus(Qt::Key_Tab);
        QCOMPARE(focusedName(), QString("BitBtn4"));
        pressEnterOnFocus();
        // Surplus: 5 + 1 + 3 = 9 units, at 2 each 18,00. Shortage: 2 + 0.5 + 10 + 3 + 10 = 25.5
        // units, or 51,00. Products 000003, 000006 and 000009 match their balance, so 8 of the 11
        // differ.
        QCOMPARE(app.dialogs.questions(),
                 QStringList({"Lançar os ajustes da contagem nº 1?\n\nProdutos com diferença: 8\nSobra: 18,00\n"
                              "Falta: 51,00"}));
        QCOMPARE(app.dialogs.messages(), QStringList({"Contagem nº 1 lançada: 8 ajuste(s)."}));
        QCOMPARE(focusedName(), QString("ComboBox1"));

        // After posting, the ledger balance of a product equals its count, whatever it was before;
        // 000011 ends at 0 through the answered question.
        const QList<std::pair<QString, double>> counted{{"000001", 15}, {"000002", 8},  {"000003", 10}, {"000004", 9.5},
                                                        {"000005", 0},  {"000006", 10}, {"000007", 11}, {"000008", 7},
                                                        {"000009", 10}, {"000010", 13}, {"000011", 0}};
        for (const auto& [code, quantity] : counted)
            QCOMPARE(balance(app, code), quantity);
        // One ledger row for each product that differs, and none for the three that matched.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO = 'Ajuste de Inventário 1'").toInt(), 8);
        // Posting also brings the stock kept in the product's own row into line, not just the
        // ledger.
        QCOMPARE(app.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000005'").toDouble(), 0.0);
        QCOMPARE(app.scalar("SELECT HISTORICO FROM LOGS WHERE USUARIO = 'MARIA'").toString(),
                 QString("Lançou a contagem 1: 8 ajuste(s)"));
        // ABERTA is null once a count is posted; the refused posting further down checks that it
        // is still set.
        QVERIFY(app.scalar("SELECT ABERTA FROM CONTAGEM WHERE ID = 1").isNull());
    }

    // Choosing a group whose count is open carries it on, with what was counted before.
    void anOpenCountIsCarriedOn()
    {
        TestApp app;
        addShop(app);
        // Opened straight in the database under another name, as if begun by a different operator.
        const int number = openStockCount(app.connection(), "000001", kCountDate, "JOSE");
        addCountedQuantity(app.connection(), number, "000003", 4);
        TFormContagem window(app.context);
        QVERIFY(showActive(window));
        // Today is typed on purpose: the open count keeps its own date, yesterday, which the check
        // of Label1 shows.
        openGroupOnFocus(1, QDate::currentDate().toString("ddMMyy"));
        QCOMPARE(focusedName(), QString("Edit1"));
        QCOMPARE(labelText(window, "Label3"), QString("Contagem nº %1 continuada.").arg(number));
        QVERIFY(labelText(window, "Label1").contains(kCountDate.toString("dd/MM/yy")));
        QCOMPARE(gridRows(window, "DBGrid1"), 1);
        typeEachWithEnter({"3", "2"});
        QCOMPARE(labelText(window, "Label3"), QString("000003 já estava contado: 4,0 + 2,0 = 6,0"));
        // The stored quantity is the sum, 4 + 2, and not just the last figure typed.
        QCOMPARE(app.scalar("SELECT CONTADO FROM CONTAGEMITEM WHERE CODIGO = '000003'").toDouble(), 6.0);
    }

    // A count of every product open elsewhere keeps a group's count from opening; the operator reads why.
    void aCountOverAnOpenOneIsRefused()
    {
        TestApp app;
        addShop(app);
        // Code 000000 stands for all products, so this count overlaps a count of any group.
        openStockCount(app.connection(), "000000", kCountDate, "JOSE");
        TFormContagem window(app.context);
        QVERIFY(showActive(window));
        openGroupOnFocus(2, QDate::currentDate().toString("ddMMyy"));
        QCOMPARE(app.dialogs.messages(),
                 QStringList({"Já existe uma contagem aberta com estes produtos: nº 1 (todos os produtos)."}));
        QCOMPARE(focusedName(), QString("ComboBox1"));
        // The refusal must leave no second count behind.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM CONTAGEM").toInt(), 1);
    }

    // A count posted on another workstation while it is on screen is not reviewed nor posted again here.
    void aCountPostedElsewhereIsClosedHere()
    {
        TestApp app;
        addShop(app);
        TFormContagem window(app.context);
        QVERIFY(showActive(window));
        openGroupOnFocus(1, QDate::currentDate().toString("ddMMyy"));
        typeEachWithEnter({"1", "12"});
        {
            // A second connection plays the other workstation. It is closed at the end of the
            // block, before the window is used again.
            Connection other;
            openDatabase(other, app.database.path());
            StockPosting posting(other);
            // Only 000001 was counted, 12 against 10, so this posts a single adjustment.
            postStockCount(posting, *readStockCount(other, 1), "JOSE");
            other.close();
        }
        bool previewed = false;
        // Must never run: the window has to notice the posting before it opens a preview.
        app.dialogs.onWindow([&](QDialog&) { previewed = true; });
        QVERIFY(backTabUntil("BitBtn3"));
        pressEnterOnFocus();
        QVERIFY(!previewed);
        QCOMPARE(app.dialogs.messages(), QStringList({"A contagem nº 1 já foi lançada."}));
        QVERIFY(!button(window, "BitBtn3")->isEnabled());
        QVERIFY(!button(window, "BitBtn4")->isEnabled());
        QCOMPARE(focusedName(), QString("ComboBox1"));
        // Still the one adjustment from the other connection; a second would mean the count was
        // posted twice.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO STARTING WITH 'Ajuste'").toInt(), 1);
    }

    // A posting the database refuses is said, and the count stays open with what was counted.
    void aRefusedPostingSaysWhyAndKeepsTheCount()
    {
        TestApp app;
        addShop(app);
        TFormContagem window(app.context);
        QVERIFY(showActive(window));
        openGroupOnFocus(1, QDate::currentDate().toString("ddMMyy"));
        // Both counts differ from the balance of 10, so there are adjustments to undo when the
        // posting fails.
        typeEachWithEnter({"1", "12", "2", "3"});
        app.exec("CREATE EXCEPTION REFUSED 'recusado'");
        // The trigger refuses the log entry, so the posting fails although the ledger itself
        // accepts rows.
        app.exec("CREATE TRIGGER REFUSE_LOG FOR LOGS BEFORE INSERT AS BEGIN EXCEPTION REFUSED; END");
        QVERIFY(backTabUntil("BitBtn4"));
        app.dialogs.answerYes();
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.errors().size(), 1);
        QVERIFY2(app.dialogs.errors().front().startsWith("Os ajustes da contagem nº 1 não foram lançados."),
                 qPrintable(app.dialogs.errors().front()));
        // No adjustment may survive the failed log entry: the ledger rows and the log stand or
        // fall together.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO STARTING WITH 'Ajuste'").toInt(), 0);
        QVERIFY(!app.scalar("SELECT ABERTA FROM CONTAGEM WHERE ID = 1").isNull());
        QVERIFY(button(window, "BitBtn4")->isEnabled());
        // The two counted products are still on screen and the button is on, so the operator can
        // try again without counting anew.
        QCOMPARE(gridRows(window, "DBGrid1"), 2);
    }
};

ZELMAR_TEST_MAIN(StockCountWindowTest)
#include "tst_stock_count_window.moc"
