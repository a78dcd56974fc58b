// The goods issue over a real database: the cost-centre and client boxes, processing into ledger exits, the
// history texts, refusals and the issue order with its total.
#include "PreviewPage.h"
#include "ShopWindow.h"
#include "stock/UnitNFSaida.h"
#include "support/OrderRows.h"
#include "support/ProductRows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTableView>

using namespace zelmar;
using namespace zelmar::test;

namespace {

QString labelText(const QWidget& window, const QString& name) { return box<QLabel>(window, name)->text(); }
int listed(const QWidget& window) { return box<QTableView>(window, "DBGrid1")->model()->rowCount(); }

// Seeds figures that keep the possible mistakes apart. Product 000001 has a cost of 2.0, a sale
// price of 3.5 and an average of 1.75, so a total or a stock value taken from the wrong column
// gives a different number. Its stock of 4 is already under the minimum of 10, so an issue of it
// would show a minimum-stock warning if the window gave one.
void addProducts(TestApp& app)
{
    addProduct(app,
               {{"CODIGO", "000001"},
                {"NOME", "ARROZ"},
                {"CUSTO", 2.0},
                {"VALOR", 3.5},
                {"MEDIO", 1.75},
                {"ESTGERAL", 4.0},
                {"MINIMO", 10.0}});
    addProduct(app, {{"CODIGO", "000002"}, {"NOME", "FEIJAO"}, {"CUSTO", 10.0}, {"VALOR", 14.0}, {"ESTGERAL", 0.0}});
    addClient(app, 12, "RESTAURANTE BOM SABOR");
    addCostCentre(app, 3, "COZINHA");
}

// Enter in the code box looks the product up before the quantity is typed, so a short code such as
// "1" stands for 000001. The confirm button then adds the line to the pending list; nothing
// reaches ESTFIC until BitBtn3 is clicked.
void typeLine(QWidget& window, const QString& code, const QString& quantity)
{
    typeInto(window, "Edit1", code);
    pressEnterOnFocus();
    typeInto(window, "Edit3", quantity);
    click(window, "BitBtn1");
}

// The click goes in as a callable because the preview opens during the click, and the page has to
// be read in the course of that call. BitBtn5 prints here, whereas in the goods receipt window the
// button of that name imports an order.
QStringList previewTexts(TestApp& app, QWidget& window)
{
    return firstPreviewPage(app, [&] { click(window, "BitBtn5"); });
}

} // namespace

// Qt Test calls init and cleanup around each test function, and around each row of a data-driven
// one, so no ledger row or stock change carries over. Tests that need extra rows or triggers write
// them through desk_.app() before desk_.open(); the others open the window at once.
class GoodsIssueTest : public QObject {
    Q_OBJECT

    ShopWindow<TFormNFSaida> desk_{addProducts};

private slots:
    // Every test starts on a database with the shop; it opens the window when it has written the rest.
    void init() { desk_.start(); }
    void cleanup() { desk_.finish(); }

    void opensWithCostCentreZero()
    {
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        QCOMPARE(window.windowTitle(), QString(".: Saida de Diversos Itens :."));
        QCOMPARE(boxText(window, "Edit9"), QString("0"));
        QCOMPARE(labelText(window, "Label11"), QString("0,00"));
        auto* picker = box<QComboBox>(window, "ComboBox1");
        QCOMPARE(picker->count(), 1);
        QCOMPARE(picker->currentText(), QString("         3 - COZINHA"));
        // The picker is only 31 wide while it is not in use; thePickerFillsTheCostCentreBox checks
        // that it widens on focus and shrinks again.
        QCOMPARE(picker->width(), 31);
    }

    // Walks the whole form by Enter alone, so the focus checks fix the tab order as well as the
    // result. A box added to or moved in the form will break this test at the step where the order
    // changes.
    void keyboardJourneyIssuesToAClientAndCostCentre()
    {
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        QCOMPARE(focusedName(), QString("Edit7"));
        typeOnFocus("55");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("MaskEdit1"));
        // Typed as day, month and two-digit year: 060324 must reach the ledger as 2024-03-06.
        typeOnFocus("060324");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit2"));
        typeOnFocus("REQUISICAO");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit9"));
        // The box already holds "0", so its content is selected first and the 3 replaces it
        // instead of being added to it.
        pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        typeOnFocus("3");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit6"));
        QCOMPARE(labelText(window, "Label16"), QString("COZINHA"));
        typeOnFocus("12");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit1"));
        QCOMPARE(labelText(window, "Label4"), QString("RESTAURANTE BOM SABOR"));
        typeOnFocus("1");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit3"));
        typeOnFocus("6");
        // Three Enters leave the quantity box, pass the two boxes after it with their contents
        // untouched, and arrive at the confirm button.
        pressEnterOnFocus();
        pressEnterOnFocus();
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("BitBtn1"));
        pressEnterOnFocus();
        QCOMPARE(listed(window), 1);
        // 6 units at the cost of 2,00. The sale price would give 21,00 and the average 10,50.
        QCOMPARE(labelText(window, "Label11"), QString("12,00"));

        click(window, "BitBtn3");
        QVERIFY(app.dialogs.errors().isEmpty());
        // No minimum-stock warning here, and the stock may go below zero.
        QVERIFY(app.dialogs.messages().isEmpty());
        // An exit fills SAIDA and leaves ENTRADA and VALOR null. The typed document is stored
        // twice, as the number in NFISCAL and as text inside HISTORICO.
        QCOMPARE(countOf(app,
                         "SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000001' AND SAIDA = 6 AND ENTRADA IS NULL "
                         "AND VALOR IS NULL AND CCUSTO = 3 AND CLIENTE = 12 AND NFISCAL = 55 "
                         "AND DATA = '2024-03-06' AND HISTORICO = 'NF:55 OBS:REQUISICAO'"),
                 1);
        // A stock of 4 less 6 issued gives -2. The average and the cost below must stay as seeded,
        // because an exit changes only the quantity.
        QCOMPARE(productColumn(app, "000001", "ESTGERAL").toDouble(), -2.0);
        QCOMPARE(productColumn(app, "000001", "MEDIO").toDouble(), 1.75);
        QCOMPARE(productColumn(app, "000001", "CUSTO").toDouble(), 2.0);
        QCOMPARE(listed(window), 0);
        QCOMPARE(boxText(window, "Edit6"), QString());
        // Processing empties the list and the client box but keeps the cost centre, so the next
        // issue starts with 3 already filled in.
        QCOMPARE(boxText(window, "Edit9"), QString("3"));
    }

    // The document goes two ways. As text it is written after "NF:" whatever it contains, and a
    // blank one drops that prefix but keeps the space before "OBS:". As a number it is stored only
    // when it is one, so "A-7" appears in the history while NFISCAL stays null.
    void historyWithAndWithoutADocument_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("history");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QVariant>("nfiscal");
        QTest::newRow("document 123") << "123"
                                      << "X"
                                      << "NF:123 OBS:X" << QVariant(123);
        QTest::newRow("blank document") << ""
                                        << "X"
                                        << " OBS:X" << QVariant();
        QTest::newRow("document not a number") << "A-7"
                                               << "X"
                                               << "NF:A-7 OBS:X" << QVariant();
    }
    void historyWithAndWithoutADocument()
    {
        QFETCH(QString, document);
        QFETCH(QString, history);
        QFETCH(QString, written);
        QFETCH(QVariant, nfiscal);
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        typeInto(window, "Edit7", document);
        typeInto(window, "Edit2", history);
        typeLine(window, "2", "1");
        click(window, "BitBtn3");
        QCOMPARE(app.scalar("SELECT HISTORICO FROM ESTFIC WHERE CODIGO = '000002'").toString(), written);
        const QVariant stored = app.scalar("SELECT NFISCAL FROM ESTFIC WHERE CODIGO = '000002'");
        // A null read from the database still carries a column type, so it is turned into a plain
        // empty QVariant; a real value is turned into an int to match the QVariant(123) of the
        // data row.
        QCOMPARE(stored.isNull() ? QVariant() : QVariant(stored.toInt()), nfiscal);
    }

    // No centre 88 exists, so leaving the box with Enter puts it back to 0 and the name label
    // shows "+", without keeping the typed number.
    void unknownCostCentreBecomesZero()
    {
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        typeInto(window, "Edit9", "88");
        pressEnterOnFocus();
        QCOMPARE(boxText(window, "Edit9"), QString("0"));
        QCOMPARE(labelText(window, "Label16"), QString("+"));
    }

    // Focus widens the list so that its entries can be read. Enter takes the current entry, here
    // the only one, writes its number into Edit9, shows its name and moves the focus there, which
    // narrows the list again.
    void thePickerFillsTheCostCentreBox()
    {
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        auto* picker = box<QComboBox>(window, "ComboBox1");
        picker->setFocus(Qt::TabFocusReason);
        QCOMPARE(picker->width(), 210);
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit9"));
        QCOMPARE(picker->width(), 31);
        QCOMPARE(boxText(window, "Edit9"), QString("3"));
        QCOMPARE(labelText(window, "Label16"), QString("COZINHA"));
    }

    void unknownClientIsSaid()
    {
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        typeInto(window, "Edit6", "404");
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.messages(), QStringList{"        Cliente não Localizado          "});
        QCOMPARE(focusedName(), QString("Edit6"));
    }

    // The receipt deletes an order it has imported and posted; an issue must not, even with that
    // order's number in Edit8 and a product of the order in the list. Order 9 and its item
    // therefore have to survive, and the number stays in the box.
    void processingLeavesPurchaseOrdersAlone()
    {
        TestApp& app = desk_.app();
        addSupplier(app, 5, "DISTRIBUIDORA SOL");
        addOrder(app, 9, 5);
        addOrderItem(app, 9, "000002", 1, 1.0, 0);
        QVERIFY(desk_.open());
        TFormNFSaida& window = desk_.window();
        typeInto(window, "Edit8", "9");
        typeLine(window, "2", "1");
        click(window, "BitBtn3");
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM ESTFIC"), 1);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPRAS WHERE CODIGO = 9"), 1);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPPED WHERE CODPED = 9"), 1);
        QCOMPARE(boxText(window, "Edit8"), QString("9"));
    }

    void aRefusedLineIsSaidAndStaysListed()
    {
        TestApp& app = desk_.app();
        app.exec("CREATE EXCEPTION SAIDA_RECUSADA 'saida bloqueada'");
        // The trigger refuses every insert into ESTFIC, so the first line already fails. One error
        // for two lines shows that the run stops there instead of trying the second.
        app.exec("CREATE TRIGGER RECUSA_SAIDA FOR ESTFIC BEFORE INSERT AS BEGIN EXCEPTION SAIDA_RECUSADA; END");
        QVERIFY(desk_.open());
        TFormNFSaida& window = desk_.window();
        typeInto(window, "Edit2", "CONSUMO");
        typeLine(window, "1", "1");
        typeLine(window, "2", "1");
        click(window, "BitBtn3");
        QCOMPARE(app.dialogs.errors().size(), 1);
        QVERIFY2(app.dialogs.errors().first().startsWith("A linha 1 da lista (produto 000001) não foi lançada.\n"),
                 qPrintable(app.dialogs.errors().first()));
        QCOMPARE(listed(window), 2);
        // The stock is still 4, so the refused ledger row left no stock change behind it.
        QCOMPARE(productColumn(app, "000001", "ESTGERAL").toDouble(), 4.0);
        QCOMPARE(boxText(window, "Edit2"), QString("CONSUMO"));
    }

    // The printed total is "Total Custo", and a second preview prints it again rather than twice that.
    void issueOrderTotalMatchesTheWindowTwice()
    {
        TestApp& app = desk_.app();
        app.exec("UPDATE EMPRESA SET EMPRESA = 'MERCADO CENTRAL'");
        QVERIFY(desk_.open());
        TFormNFSaida& window = desk_.window();
        typeInto(window, "Edit7", "77");
        typeInto(window, "Edit2", "OBRA");
        typeInto(window, "Edit8", "4");
        typeInto(window, "Edit9", "3");
        typeInto(window, "Edit6", "12");
        pressEnterOnFocus();
        typeLine(window, "1", "2");
        typeLine(window, "2", "1,5");
        const QString total = labelText(window, "Label11");
        QCOMPARE(total, QString("19,00"));
        for (int run = 0; run < 2; ++run) {
            const QStringList texts = previewTexts(app, window);
            QVERIFY(texts.contains(total));
            QVERIFY(!texts.contains("38,00"));
            for (const char* expected :
                 {"ORDEM DE SAIDA DE MERCADORIA", "Saida", "MERCADO CENTRAL", "C CUSTO: 3 COZINHA",
                  "CLIENTE: 12 RESTAURANTE BOM SABOR", "OBRA  Doc:77 Pedido:4", "Almoxarife", "RESTAURANTE BOM SABOR",
                  "Custo", "Total", "15,00"})
                QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
            // The hour of printing varies, so only the start of this text up to "Hora:" is
            // compared.
            QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString& text) {
                return text.startsWith("DATA:" + QDate::currentDate().toString("dd/MM/yy") + " Hora:");
            }));
        }
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM ESTFIC"), 0);
    }

    // With client 404 unknown, the sheet prints a bare "CLIENTE" in place of "CLIENTE: number
    // name", and "Almoxarife" stands on it exactly twice. The number is set without an Enter, so
    // the unknown client is still in the box when the preview starts.
    void anUnknownClientPrintsTheSheetsOwnTexts()
    {
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        typeLine(window, "2", "1");
        box(window, "Edit6")->setText("404");
        const QStringList texts = previewTexts(app, window);
        QVERIFY(texts.contains("CLIENTE"));
        QVERIFY(
            !std::any_of(texts.begin(), texts.end(), [](const QString& text) { return text.startsWith("CLIENTE: "); }));
        QCOMPARE(texts.count("Almoxarife"), 2);
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so the generated moc file has to be
// included after it or its meta-object code would be missing at link time.
ZELMAR_TEST_MAIN(GoodsIssueTest)
#include "tst_goods_issue.moc"
