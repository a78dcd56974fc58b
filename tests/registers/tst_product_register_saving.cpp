/*
 * Drives the product register through its buttons and boxes, then compares the labels on screen
 * and the rows left in PRODUTOS, ESTFIC and LOGS. Products and ledger rows go in before the
 * register is opened, because it shows the first product as it comes up. Answers to dialogs are
 * queued on app.dialogs ahead of the click that raises them, and the windows and messages shown
 * are counted afterwards. Much of it concerns the initial-stock window: when BitBtn1 opens it,
 * what it proposes and what it writes.
 */
#include "ProductRegisterForm.h"
#include "support/ProductRows.h"
#include "support/TestMain.h"

using namespace zelmar;
using namespace zelmar::test;

using Kind = ScriptedDialogs::Kind;

namespace {

// Answers the initial-stock window with a quantity, by its button or by its close box.
void answerInitialStock(TestApp& app, const QString& quantity, bool confirm = true)
{
    // The handler runs later, when the window opens and this function has already returned, so it
    // holds its own copies of the arguments. It serves one window; a test that expects two queues
    // two.
    app.dialogs.onWindow([quantity, confirm](QDialog& window) {
        box(window, "Edit1")->setText(quantity);
        if (confirm)
            click(window, "BitBtn1");
        else
            window.close();
    });
}

} // namespace

// The figures the product register shows, and what confirming and deleting a product write.
class ProductRegisterSavingTest : public QObject {
    Q_OBJECT

private slots:
    void figuresOfTheProduct_data()
    {
        QTest::addColumn<QVariantMap>("product");
        QTest::addColumn<QString>("margin");
        QTest::addColumn<QString>("average");
        // The margin is taken over the cost: (15 - 10) / 10 is 50%, and the next row gives (5 -
        // 10) / 10, or -50%. The average is right-aligned in twelve characters, so the leading
        // spaces belong to the expected text.
        QTest::newRow("cost 10, sale 15") << QVariantMap{{"CUSTO", 10.0}, {"VALOR", 15.0}, {"MEDIO", 1234.5}} << "50,0%"
                                          << "     1234,50";
        QTest::newRow("sale below cost") << QVariantMap{{"CUSTO", 10.0}, {"VALOR", 5.0}} << "-50,0%" << "        0,00";
        // With a cost of zero, or none, there is nothing to divide by, and the label reads 0.0%
        // with a point where the computed margins have a comma.
        QTest::newRow("cost 0") << QVariantMap{{"CUSTO", 0.0}, {"VALOR", 15.0}} << "0.0%" << "        0,00";
        QTest::newRow("no cost") << QVariantMap{{"VALOR", 15.0}} << "0.0%" << "        0,00";
    }

    void figuresOfTheProduct()
    {
        QFETCH(QVariantMap, product);
        QFETCH(QString, margin);
        QFETCH(QString, average);
        TestApp app;
        // The data rows leave the code out; it is added here so that the product can be stored and
        // is the only one in the list.
        product["CODIGO"] = "000001";
        addProduct(app, product);
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        QCOMPARE(form.label("LabelMargem"), margin);
        QCOMPARE(form.label("LabelMedio"), average);
        // The count is padded to three digits, so one product reads 001.
        QCOMPARE(form.label("LabelCount"), QString("001"));
    }

    void balanceCountsRowsFrom2001ToToday()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}});
        addProduct(app, {{"CODIGO", "000002"}});
        addProduct(app, {{"CODIGO", "000003"}});
        const QDate today = QDate::currentDate();
        // Only dates from 2001-01-01 up to today count. For 000001 that leaves 10 in and 2.5 out,
        // or 7,5; the 100 of the day before, the 50 of tomorrow and the undated 70 are left out.
        addLedgerRow(app, "000001", QDate(2000, 12, 31), 100);
        addLedgerRow(app, "000001", QDate(2001, 1, 1), 10);
        addLedgerRow(app, "000001", today, 0, 2.5);
        addLedgerRow(app, "000001", today.addDays(1), 50);
        addLedgerRow(app, "000001", QVariant(), 70);
        addLedgerRow(app, "000002", today, 9);
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        QCOMPARE(form.label("LabelEstoque"), QString("7,5"));
        // On to the next product, whose balance must not carry over anything from 000001.
        form.click("SpeedButton2");
        QCOMPARE(form.label("LabelEstoque"), QString("9,0"));
        // The last product, 000003, has no ledger rows at all and shows zero instead of a blank.
        form.click("SpeedButton8");
        QCOMPARE(form.label("LabelEstoque"), QString("0,0"));
    }

    void confirmingANewProductOpensTheInitialStock_data()
    {
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<bool>("recorded");
        // The list holds one quantity for every window expected. The second case gives abc twice
        // because the window comes back once after a refused figure and is then given up.
        QTest::newRow("recorded: opened once") << QStringList{"10"} << true;
        QTest::newRow("not a number: offered again") << QStringList{"abc", "abc"} << false;
    }

    void confirmingANewProductOpensTheInitialStock()
    {
        QFETCH(QStringList, quantities);
        QFETCH(bool, recorded);
        TestApp app;
        // Set before the register is opened; this is the name looked for in LOGS.USUARIO below.
        app.context.session.operatorName = "MARIA";
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        app.dialogs.answerYes();
        form.enterCode("5");
        form.type("DBEdit2", "parafuso");
        // All answers are queued before the click, since BitBtn1 may open the window twice before
        // it returns.
        for (const QString& quantity : quantities)
            answerInitialStock(app, quantity);
        form.click("BitBtn1");

        // One window for 10, two for abc: a recorded quantity must not reopen it, and a refused
        // one must not reopen it without end.
        QCOMPARE(windowsShown(app, "TFormEstIni"), int(quantities.size()));
        QCOMPARE(productColumn(app, "000005", "NOME").toString(), QString("PARAFUSO"));
        // The product itself is saved in both cases; without a valid quantity its stock figure
        // stays null, not zero.
        QCOMPARE(productColumn(app, "000005", "ESTGERAL"), recorded ? QVariant(10.0) : QVariant());
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000005' AND HISTORICO = 'Estoque Inicial' "
                            "AND ENTRADA = 10 AND DATA = CURRENT_DATE").toInt(), recorded ? 1 : 0);
        QCOMPARE(app.dialogs.messages().count("    valor tem quer ser numerico      "), recorded ? 0 : 2);
        // Logged once even when the initial stock was offered twice.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM LOGS WHERE HISTORICO = 'Alt/Cad Produto PARAFUSO' AND USUARIO = 'MARIA'")
                     .toInt(), 1);
        QCOMPARE(form.code()->text(), QString("000005"));
        QVERIFY(!form.button("BitBtn5")->isEnabled());
    }

    // The one initial-stock window of a register, offered for each new product: the operator types the quantity
    // over the "0" it shows, wherever the last product left it, and Enter confirms it for this product alone.
    void eachNewProductTypesItsOwnOpeningStock()
    {
        TestApp app;
        ProductRegisterForm form(app);
        // The pairs hold pointers to string literals, so the copy of quantity in the handler stays
        // valid when the window opens later.
        for (const auto& [code, quantity] : {std::pair{"7", "12"}, std::pair{"8", "3"}}) {
            QVERIFY(showActive(*form.window)); // back from the initial stock
            app.dialogs.answerYes();
            form.enterCode(code);
            form.type("DBEdit2", QStringLiteral("produto %1").arg(code));
            app.dialogs.onWindow([quantity](QDialog& window) {
                // A failing check returns from the handler only, not from the test; the checks
                // after the loop still run.
                QVERIFY(showActive(window));
                // On the second round this shows that the 12 confirmed for product 7 has not
                // stayed in the box.
                QCOMPARE(boxText(window, "Edit1"), QString("0"));
                // The box is deliberately not cleared first: if the 0 were kept, typing 12 in
                // front of it would give 120.
                typeOnFocus(quantity);
                pressEnterOnFocus(); // to the button
                pressEnterOnFocus(); // confirm
            });
            form.click("BitBtn1");
        }
        QCOMPARE(windowsShown(app, "TFormEstIni"), 2);
        QCOMPARE(productColumn(app, "000007", "ESTGERAL").toDouble(), 12.0);
        QCOMPARE(productColumn(app, "000008", "ESTGERAL").toDouble(), 3.0);
        // Pairing code and quantity catches figures that were swapped between the two products;
        // the unfiltered count after it rules out further ledger rows.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO = 'Estoque Inicial' "
                            "AND ((CODIGO = '000007' AND ENTRADA = 12) OR (CODIGO = '000008' AND ENTRADA = 3))")
                     .toInt(),
                 2);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC").toInt(), 2);
    }

    // The register proposes today; a date confirmed in the initial stock is proposed to the next one while the
    // register stays open, and a register opened again proposes today.
    void aConfirmedOpeningDateIsProposedNext()
    {
        TestApp app;
        // None of the three has an ESTGERAL, which is what makes BitBtn1 offer the initial stock
        // for products that already exist.
        for (const QString code : {"000001", "000002", "000003"})
            addProduct(app, {{"CODIGO", code}, {"NOME", "P" + code}});
        QStringList proposed;
        const auto answerOn = [&](const QString& date, const QString& quantity) {
            // The proposals of all three windows collect in one list, hence the reference. Date
            // and quantity are copied because the strings passed to answerOn are gone by the time
            // the window opens.
            app.dialogs.onWindow([&proposed, date, quantity](QDialog& window) {
                QVERIFY(showActive(window));
                proposed << boxText(window, "MaskEdit1");
                // An empty date means that the proposed one is confirmed untouched.
                if (!date.isEmpty())
                    typeInto(box(window, "MaskEdit1"), date);
                typeInto(box(window, "Edit1"), quantity);
                pressEnterOnFocus(); // to the button
                pressEnterOnFocus(); // confirm
            });
        };
        {
            // The inner scope destroys this register before the next one is built; the remembered
            // date must go with it.
            ProductRegisterForm form(app);
            QVERIFY(showActive(*form.window));
            // Six digits are enough: 050324 is shown as 05/03/24 in the next window and stored as
            // 2024-03-05.
            answerOn("050324", "4");
            form.click("BitBtn1");
            form.click("SpeedButton2");
            QCOMPARE(form.code()->text(), QString("000002"));
            answerOn(QString(), "2");
            form.click("BitBtn1");
        }
        ProductRegisterForm again(app);
        QVERIFY(showActive(*again.window));
        // Goes to 000003, the product still without a stock figure.
        again.click("SpeedButton8");
        QCOMPARE(again.code()->text(), QString("000003"));
        answerOn(QString(), "1");
        again.click("BitBtn1");

        const QString today = QDate::currentDate().toString("dd/MM/yy");
        // Today at first, then the date confirmed just before, then today again in the reopened
        // register.
        QCOMPARE(proposed, (QStringList{today, "05/03/24", today}));
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO = 'Estoque Inicial' AND DATA = '2024-03-05' "
                            "AND ((CODIGO = '000001' AND ENTRADA = 4) OR (CODIGO = '000002' AND ENTRADA = 2))")
                     .toInt(),
                 2);
        QCOMPARE(app.scalar("SELECT DATA FROM ESTFIC WHERE CODIGO = '000003'").toDate(), QDate::currentDate());
    }

    void confirmingWithoutStockFigureOffersTheInitialStock()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"NOME", "A"}});
        addProduct(app, {{"CODIGO", "000002"}, {"NOME", "B"}, {"ESTGERAL", 3.0}});
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        // Passing false leaves by the close box instead of the button; the 4 is recorded all the
        // same.
        answerInitialStock(app, "4", false);
        form.click("BitBtn1");
        QCOMPARE(windowsShown(app, "TFormEstIni"), 1);
        QCOMPARE(productColumn(app, "000001", "ESTGERAL").toDouble(), 4.0);
        form.click("SpeedButton8");
        form.click("BitBtn1");
        // Still one: 000002 already has a figure of 3, so confirming it opens nothing.
        QCOMPARE(windowsShown(app, "TFormEstIni"), 1);
    }

    void deleteRemovesTheLedgerRowsOnly_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    void deleteRemovesTheLedgerRowsOnly()
    {
        QFETCH(bool, yes);
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}});
        addProduct(app, {{"CODIGO", "000002"}, {"NOME", "NEXT"}});
        addLedgerRow(app, "000001", QDate(2020, 1, 1), 5);
        // The code ends in a space. The row still belongs to 000001, both for the balance (5 - 1 =
        // 4,0) and for the deletion, which is why the check below trims the code.
        addLedgerRow(app, "000001 ", QDate(2020, 1, 2), 0, 1);
        addLedgerRow(app, "000002", QDate(2020, 1, 1), 7);
        // Supplier and photo rows of the same product, there to show that the deletion leaves them
        // alone.
        app.exec("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME) VALUES (1, 4, '000001', 'ACME')");
        app.exec("INSERT INTO FOTOS (ID, CODIGO) VALUES (1, '000001')");
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        // For No nothing is scripted: the question is still put and recorded, and without an
        // answer the product stays.
        if (yes)
            app.dialogs.answerYes();
        form.click("SpeedButton3");

        QCOMPARE(titled(app, Kind::Question), QStringList{"Excluir: Deseja Excluir Este Registro ?"});
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM PRODUTOS WHERE CODIGO = '000001'").toInt(), yes ? 0 : 1);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE TRIM(CODIGO) = '000001'").toInt(), yes ? 0 : 2);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000002'").toInt(), 1);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM FORNEPROD").toInt(), 1);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM FOTOS").toInt(), 1);
        // After a deletion the register stands on the following product with that product's
        // balance; after a refusal it has not moved.
        QCOMPARE(form.code()->text(), QString(yes ? "000002" : "000001"));
        QCOMPARE(form.label("LabelEstoque"), QString(yes ? "7,0" : "4,0"));
    }
};

ZELMAR_TEST_MAIN(ProductRegisterSavingTest)
#include "tst_product_register_saving.moc"
