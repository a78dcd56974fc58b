/*
 * Operates the stock movement window as a user would and checks what a confirmation leaves behind:
 * rows in ESTFIC, counter and cost in PRODUTOS, supplier links in FORNEPROD and lines in LOGS. The
 * tests share desk_, which is started with the addShop data and opened before each of them, so
 * expected counts include the one ledger row seeded there. Typing moves from box to box because
 * leaving a box triggers its lookup. Codes with a leading slash are kits, posted as their
 * components, and failures are provoked by a trigger in the database.
 */
#include "data/Connection.h"
#include "ShopWindow.h"
#include "stock/UnitMovEst2.h"
#include "support/KitFixtures.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QComboBox>
#include <QLabel>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// The padding spaces belong to the message, which is compared exactly.
const QString kNotFound = "        Produto Nao Localizado          ";

QString label(const QWidget& window, const QString& name) { return box<QLabel>(window, name)->text(); }
// Starts at 1, the row addShop inserts, so "nothing posted" is checked as 1 and not 0.
int ledgerRows(TestApp& app) { return count(app, "SELECT COUNT(*) FROM ESTFIC"); }
int logLines(TestApp& app) { return count(app, "SELECT COUNT(*) FROM LOGS"); }
// Ordered by ID so that the several lines of a kit can be compared as a list.
QStringList logTexts(TestApp& app)
{
    QStringList texts;
    QSqlQuery lines = app.connection().execute("SELECT HISTORICO FROM LOGS ORDER BY ID");
    while (lines.next())
        texts << lines.value(0).toString();
    return texts;
}

// Arroz 000012 with a ledger balance of 7 and minimum 5, its usual supplier 7; a kit of three components.
void addShop(TestApp& app)
{
    // This name is expected in LOGS.USUARIO after a posting.
    app.context.session.operatorName = "TESSINA";
    // The figures are cost 1.5, minimum 5, supplier 7 and counter 7.
    addStockProduct(app, "000012", "ARROZ", 1.5, 5, 7, 7);
    // Taking the ID from the generator moves it forward, so the next value drawn from it cannot
    // repeat this row's ID.
    app.exec("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA) VALUES (GEN_ID(ESTFIC, 1), '000012', '2020-01-01', 7)");
    app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 7, 'DISTRIBUIDORA CENTRAL')");
    app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (2, 8, 'ATACADO')");
    app.exec("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (1, 45, 'JOSE DA SILVA')");
    app.exec("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (1, 12, 'COZINHA')");
    // BAR has the lower code and the earlier name, yet it is expected second in ComboBox1, after
    // COZINHA; tests pick it by index 1.
    app.exec("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (2, 3, 'BAR')");
    addStockProduct(app, "000001", "LIMAO", 0.5, 0, 0, 40);
    addStockProduct(app, "000002", "CACHACA", 12, 0, 0, 10);
    addStockProduct(app, "000003", "GELO", 0.1, 0, 0, 100);
    addKit(app, "CAIP", "CAIPIRINHA", 25);
    // The quantities are per kit: two kits take 2 x 0.75 = 1.5 of LIMAO, 2 of CACHACA and 1 of
    // GELO.
    addKitItem(app, "CAIP", "000001", 0.75);
    addKitItem(app, "CAIP", "000002", 1);
    addKitItem(app, "CAIP", "000003", 0.5);
    // A kit that exists but has no components, for kitWithoutItemsPostsNothing.
    addKit(app, "VAZIO", "KIT SEM ITENS", 1);
}

// The product or kit, the history and the direction typed as the operator does, up to the quantity box.
void typeHead(const QString& code, const QString& history, const QString& direction)
{
    // Types into whatever has the focus, so it must be called with Edit1 focused, as after
    // opening. An empty history or direction leaves that box as it was.
    typeOnFocus(code);
    pressEnterOnFocus();
    pressEnterOnFocus(); // the date stays today's
    typeOnFocus(history);
    pressEnterOnFocus();
    typeOnFocus(direction);
    pressEnterOnFocus();
}

// Makes the database itself reject ledger inserts. The condition is trigger code, so it may refer
// to the new row, as in NEW.CODIGO = '000002', or be 1 = 1 to refuse each insert. The names are
// fixed, so a second call on the same database would fail while they exist.
void refuseLedgerRows(TestApp& app, const QString& condition)
{
    // The exception has to exist before the trigger that raises it is created.
    app.exec("CREATE EXCEPTION NO_LEDGER 'movimento recusado'");
    app.exec(QString("CREATE TRIGGER REFUSE_LEDGER FOR ESTFIC BEFORE INSERT AS BEGIN IF (%1) THEN EXCEPTION NO_LEDGER; END")
                 .arg(condition));
}

} // namespace

class MovementWindowTest : public QObject {
    Q_OBJECT

    ShopWindow<TFormMovEst2> desk_{addShop};

private slots:
    // Every test starts on the shop's window, shown and ready for typing.
    void init()
    {
        desk_.start();
        QVERIFY(desk_.open());
    }
    void cleanup() { desk_.finish(); }

    void opensReadyForACode()
    {
        auto [app, window] = desk_.parts();
        QCOMPARE(window.windowTitle(), QString(".: Movimenta Estoque :."));
        QCOMPARE(focusedName(), QString("Edit1"));
        QCOMPARE(boxText(window, "MaskEdit1"), QDate::currentDate().toString("dd/MM/yy"));
        QCOMPARE(boxText(window, "Edit7"), QString("0"));
        QCOMPARE(label(window, "Label11"), QString("(0) Saida / (1) Entrada"));
        // Before a product is chosen the label shows a fixed 0.0 with a point; after a lookup the
        // balance is shown with a comma, as 7,0.
        QCOMPARE(label(window, "Label13"), QString("0.0"));
        // Supplier, cost centre and its list depend on the direction, so they stay hidden until
        // one is typed.
        QVERIFY(!box(window, "Edit6")->isVisible());
        QVERIFY(!box(window, "Edit7")->isVisible());
        QVERIFY(!box<QComboBox>(window, "ComboBox1")->isVisible());
        QVERIFY(!button(window, "SpeedButton2")->isVisible());
        QCOMPARE(box(window, "Edit1")->toolTip(), QString("Codigo do Produto"));
        QCOMPARE(box(window, "MaskEdit2")->toolTip(), QString("informe 0 para saida e 1 para entrada "));
        QCOMPARE(button(window, "BitBtn1")->toolTip(), QString("Confirmar a movimentação"));
        QCOMPARE(button(window, "BitBtn4")->text(), QString("Entrada Varios Itens"));
        QCOMPARE(button(window, "BitBtn5")->text(), QString("Saida Varios Itens"));
        auto* centres = box<QComboBox>(window, "ComboBox1");
        QCOMPARE(centres->count(), 2);
        // The leading spaces before the code are part of the item text.
        QCOMPARE(centres->itemText(0), QString("        12 - COZINHA"));
        QCOMPARE(centres->currentIndex(), 0);
        QCOMPARE(box<QComboBox>(window, "ComboBox2")->itemText(0), QString("Fornecedores"));
    }

    void entryTypedWithTheKeyboardPosts()
    {
        auto [app, window] = desk_.parts();
        typeOnFocus("12");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("MaskEdit1"));
        QCOMPARE(boxText(window, "Edit1"), QString("000012"));
        QCOMPARE(label(window, "Label2"), QString("ARROZ"));
        // The lookup fills in the product's cost, its usual supplier and the balance, so Enter
        // alone can accept them.
        QCOMPARE(boxText(window, "Edit4"), QString("1,5000"));
        QCOMPARE(boxText(window, "Edit6"), QString("7"));
        QCOMPARE(label(window, "Label13"), QString("7,0"));
        QCOMPARE(label(window, "Label5"), QString("P1"));
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit2"));
        typeOnFocus("compra semanal");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("MaskEdit2"));
        typeOnFocus("1");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit3"));
        QCOMPARE(label(window, "Label11"), QString("Entrada"));
        // Direction 1 brings up the supplier box and leaves the cost centre hidden; an exit goes
        // to the cost centre instead.
        QVERIFY(box(window, "Edit6")->isVisible());
        QVERIFY(!box(window, "Edit7")->isVisible());
        typeOnFocus("10");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit4"));
        typeOnFocus("2.5"); // over the product's cost the box shows
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit6"));
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("BitBtn1"));
        pressEnterOnFocus();

        // The side not used is left NULL and not 0, and so are cost centre and invoice. The client
        // is written as 0 when none was given.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000012' AND DATA = CURRENT_DATE "
                            "AND HISTORICO = 'COMPRA SEMANAL' AND ENTRADA = 10 AND SAIDA IS NULL AND VALOR = 2.5 "
                            "AND PEDIDO = 7 AND CLIENTE = 0 AND CCUSTO IS NULL AND NFISCAL IS NULL"), 1);
        // 7 + 10 = 17.
        QCOMPARE(app.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000012'").toDouble(), 17.0);
        // The price typed on an entry becomes the product's cost, replacing 1.5.
        QCOMPARE(app.scalar("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = '000012'").toDouble(), 2.5);
        // The link is written with the supplier's name and today's date, although 7 already was
        // the product's usual supplier.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM FORNEPROD WHERE FORNE = 7 AND PROD = '000012' AND DATA = CURRENT_DATE "
                            "AND NOME = 'DISTRIBUIDORA CENTRAL'"), 1);
        QCOMPARE(logTexts(app), QStringList{"Movimentou Produdo Entrada Qt 10 ARROZ"});
        QCOMPARE(app.scalar("SELECT USUARIO FROM LOGS").toString(), QString("TESSINA"));
        QCOMPARE(focusedName(), QString("Edit1"));
        QVERIFY(boxText(window, "Edit1").isEmpty());
        QVERIFY(boxText(window, "Edit3").isEmpty());
        QVERIFY(boxText(window, "Edit4").isEmpty());
        // The history survives the posting, so a series of movements can share it, while code,
        // quantity and price are emptied.
        QCOMPARE(boxText(window, "Edit2"), QString("COMPRA SEMANAL"));
        QVERIFY(app.dialogs.shown.empty());
    }

    void exitWithCostCentreAndClientWarnsBelowTheMinimum()
    {
        auto [app, window] = desk_.parts();
        typeHead("000012", "consumo", "0");
        QCOMPARE(label(window, "Label11"), QString("Saida"));
        // The price cannot be typed on an exit; the row below takes the product's cost of 1.5.
        QVERIFY(!box(window, "Edit4")->isEnabled());
        typeOnFocus("3");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("ComboBox1"));
        auto* centres = box<QComboBox>(window, "ComboBox1");
        // The list is 240 wide while it has the focus and shrinks to 31 once it is left.
        QCOMPARE(centres->width(), 240);
        // Index 1 is BAR, whose code 3 is then copied to Edit7.
        centres->setCurrentIndex(1);
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit7"));
        QCOMPARE(centres->width(), 31);
        QCOMPARE(boxText(window, "Edit7"), QString("3"));
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit5"));
        // The name of the cost centre appears when Edit7 is left, as the client's name does on
        // leaving Edit5.
        QCOMPARE(label(window, "Label16"), QString("BAR"));
        typeOnFocus("45");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("BitBtn1"));
        QCOMPARE(label(window, "Label15"), QString("JOSE DA SILVA"));
        pressEnterOnFocus();

        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000012' AND SAIDA = 3 AND ENTRADA IS NULL "
                            "AND VALOR = 1.5 AND CCUSTO = 3 AND CLIENTE = 45 AND PEDIDO IS NULL AND NFISCAL IS NULL"), 1);
        // 7 - 3 = 4, which is below the minimum of 5 and so brings the warning. The posting is
        // done all the same.
        QCOMPARE(app.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000012'").toDouble(), 4.0);
        QCOMPARE(app.dialogs.messages(),
                 QStringList{"Produto com estoque inferior ao menimo. \rmenimo: 5   Estoque atual: 4"});
        QCOMPARE(logTexts(app), QStringList{"Movimentou Produdo Saida Qt 3 ARROZ"});
        // An exit creates no supplier link.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM FORNEPROD"), 0);
    }

    // A kit is replaced by its components in the ledger and in the log. Each component is written
    // with its own cost, and the logged quantities have three decimals, unlike the plain 3 of a
    // single product.
    void kitExitPostsEveryComponentOnly()
    {
        auto [app, window] = desk_.parts();
        typeHead("/caip", "festa", "0");
        QCOMPARE(boxText(window, "Edit1"), QString("/CAIP"));
        QCOMPARE(label(window, "Label2"), QString("[KIT] CAIPIRINHA"));
        typeOnFocus("2");
        click(window, "BitBtn1");

        // The seeded row plus three components.
        QCOMPARE(ledgerRows(app), 4);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000001' AND SAIDA = 1.5 AND VALOR = 0.5"), 1);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000002' AND SAIDA = 2 AND VALOR = 12"), 1);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000003' AND SAIDA = 1 AND VALOR = 0.1"), 1);
        // The kit's code must not appear in the ledger, with or without the slash.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = 'CAIP' OR CODIGO = '/CAIP'"), 0);
        // A log line holds 40 characters: the kit's name is cut off.
        QCOMPARE(logTexts(app), (QStringList{"Movimentou Produdo Saida Qt 1,500 [KIT] ",
                                             "Movimentou Produdo Saida Qt 2,000 [KIT] ",
                                             "Movimentou Produdo Saida Qt 1,000 [KIT] "}));
        // Counters of the components and of every other product stay as they were.
        QCOMPARE(app.scalar("SELECT SUM(ESTGERAL) FROM PRODUTOS").toDouble(), 7.0 + 40 + 10 + 100);
        QCOMPARE(app.scalar("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = '000002'").toDouble(), 12.0);
        QVERIFY(boxText(window, "Edit1").isEmpty());
        QCOMPARE(focusedName(), QString("Edit1"));
    }

    // The window offers the kit's price of 25, but that is no component's cost, so CUSTO stays 12
    // for CACHACA. The typed supplier reaches the three rows as PEDIDO, yet no link is made,
    // unlike the entry of a single product.
    void kitEntryKeepsComponentCostsAndLinksNoSupplier()
    {
        auto [app, window] = desk_.parts();
        typeHead("/CAIP", "", "1");
        QCOMPARE(boxText(window, "Edit4"), QString("25,0000"));
        typeOnFocus("1");
        typeInto(window, "Edit6", "8");
        click(window, "BitBtn1");
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE ENTRADA IS NOT NULL AND PEDIDO = 8"), 3);
        QCOMPARE(app.scalar("SELECT CUSTO FROM PRODUTOS WHERE CODIGO = '000002'").toDouble(), 12.0);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM FORNEPROD"), 0);
    }

    // With no components to post, confirming leaves the seeded ledger row alone and writes no log
    // line.
    void kitWithoutItemsPostsNothing()
    {
        auto [app, window] = desk_.parts();
        typeHead("/VAZIO", "", "0");
        typeOnFocus("3");
        click(window, "BitBtn1");
        QCOMPARE(ledgerRows(app), 1);
        QCOMPARE(logLines(app), 0);
    }

    void supplierIsLinkedOnce()
    {
        auto [app, window] = desk_.parts();
        // The same entry twice: two ledger rows, but the second must find the existing link and
        // not add another.
        for (int i = 0; i < 2; ++i) {
            typeInto(window, "Edit1", "000012");
            typeInto(window, "MaskEdit2", "1");
            typeInto(window, "Edit3", "1");
            typeInto(window, "Edit6", "8");
            click(window, "BitBtn1");
        }
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE PEDIDO = 8"), 2);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM FORNEPROD WHERE FORNE = 8 AND PROD = '000012'"), 1);
        // The whole table holds one link, so the usual supplier 7 was not linked beside the typed
        // 8.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM FORNEPROD"), 1);
    }

    void refusedPostingLeavesNoLogLine()
    {
        auto [app, window] = desk_.parts();
        // A condition that is true for each row refuses the posting of this product at the ledger
        // insert.
        refuseLedgerRows(app, "1 = 1");
        typeHead("12", "", "1");
        typeOnFocus("4");
        click(window, "BitBtn1");
        QCOMPARE(app.dialogs.errors().size(), 1);
        QVERIFY(app.dialogs.errors().first().contains("000012"));
        QCOMPARE(ledgerRows(app), 1);
        QCOMPARE(logLines(app), 0);
        // An entry of 4 would have made this 11. Counter, log and supplier link must stay
        // untouched when the ledger row is refused.
        QCOMPARE(app.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000012'").toDouble(), 7.0);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM FORNEPROD"), 0);
        // What was typed stays for another confirmation.
        QCOMPARE(boxText(window, "Edit1"), QString("000012"));
        QCOMPARE(boxText(window, "Edit3"), QString("4"));
    }

    // A kit is posted whole or not at all: a refused component leaves no row and no log line of the kit, the
    // window keeps the typing, and confirming again posts every component once.
    void kitRefusedInPartPostsNothingUntilWhole()
    {
        auto [app, window] = desk_.parts();
        // Refuses one component out of three. Writing and keeping the others separately would
        // leave 000001 or 000003 in the ledger, which the counts below would show.
        refuseLedgerRows(app, "NEW.CODIGO = '000002'");
        typeHead("/CAIP", "", "0");
        typeOnFocus("2");
        click(window, "BitBtn1");
        QCOMPARE(app.dialogs.errors().size(), 1);
        const QString said = app.dialogs.errors().first();
        QVERIFY2(said.contains("kit CAIP") && said.contains("nenhum dos seus itens foi lançado"), qPrintable(said));
        QVERIFY2(said.contains("movimento recusado"), qPrintable(said));
        // The seeded row is an entry with SAIDA NULL, so this counts the kit's rows alone.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE SAIDA IS NOT NULL"), 0);
        QCOMPARE(logLines(app), 0);
        QCOMPARE(boxText(window, "Edit1"), QString("/CAIP"));
        QCOMPARE(boxText(window, "Edit3"), QString("2"));

        // With the trigger gone, the same typing is confirmed again without touching any box.
        app.exec("DROP TRIGGER REFUSE_LEDGER");
        click(window, "BitBtn1");
        // The count is still the one error of the first attempt.
        QCOMPARE(app.dialogs.errors().size(), 1);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE SAIDA IS NOT NULL"), 3);
        // One row and not two: nothing of the first attempt was left to be doubled.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000001'"), 1);
        QCOMPARE(logLines(app), 3);
    }

    void notConfirmingClearsAndABlankDateIsRefused()
    {
        auto [app, window] = desk_.parts();
        typeHead("12", "ajuste", "1");
        typeOnFocus("3");
        click(window, "BitBtn3");
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "MaskEdit2"})
            QVERIFY2(boxText(window, name).isEmpty(), name);
        // An emptied date box still returns the separators of its mask, so blank reads as two
        // slashes and not as an empty string.
        QCOMPARE(boxText(window, "MaskEdit1"), QString("//"));
        QCOMPARE(focusedName(), QString("Edit1"));
        QCOMPARE(ledgerRows(app), 1);

        // A row without its date would drop out of every balance to a date: refused, the date box named.
        typeInto(window, "Edit1", "12");
        // The date is left blank on purpose: BitBtn3 emptied it and did not put today's back.
        typeInto(window, "Edit3", "3");
        click(window, "BitBtn1");
        QCOMPARE(app.dialogs.messages(), QStringList{"Digite a data em \"Data\" (dd/mm/aa)."});
        // The focus goes to the date box, which is why the date below can be typed without
        // choosing a box first.
        QCOMPARE(focusedName(), QString("MaskEdit1"));
        QCOMPARE(ledgerRows(app), 1);
        QCOMPARE(logLines(app), 0);

        // Blank direction: an entry, without a supplier link.
        typeOnFocus(QDate::currentDate().toString("ddMMyy"));
        click(window, "BitBtn1");
        // The seeded row is dated 2020, so the condition on today's date leaves it out. Price 1.5
        // and supplier 7 come from the product lookup.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE DATA = CURRENT_DATE AND ENTRADA = 3 AND VALOR = 1.5 "
                            "AND PEDIDO = 7"), 1);
        // With the direction typed as 1, the same entry would have linked the supplier, as
        // entryTypedWithTheKeyboardPosts shows.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM FORNEPROD"), 0);
        QCOMPARE(logTexts(app), QStringList{"Movimentou Produdo Entrada Qt 3 ARROZ"});
    }

    void unknownCodesAreSaid()
    {
        auto [app, window] = desk_.parts();
        typeOnFocus("999");
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.messages(), QStringList{kNotFound});
        QCOMPARE(focusedName(), QString("Edit1"));
        typeInto(window, "Edit1", "/NADA");
        // The click takes the focus out of Edit1 before it confirms, so the unknown kit is looked
        // up twice. With the one for 999 that makes three messages.
        click(window, "BitBtn1");
        // Said on leaving the box and again on confirming.
        QCOMPARE(app.dialogs.messages(), QStringList(3, kNotFound));
        QCOMPARE(ledgerRows(app), 1);
        QCOMPARE(logLines(app), 0);
    }

    void unknownSupplierPutsTheUsualOneBack()
    {
        auto [app, window] = desk_.parts();
        typeHead("12", "", "1");
        // An unknown supplier is not kept: the box returns to the product's usual supplier 7 and
        // holds the focus.
        typeInto(window, "Edit6", "99");
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.messages(), QStringList{"        Fornecedor não Localizado          "});
        QCOMPARE(boxText(window, "Edit6"), QString("7"));
        QCOMPARE(focusedName(), QString("Edit6"));
    }

    void unknownClientOpensTheClientSearch()
    {
        auto [app, window] = desk_.parts();
        typeHead("12", "", "0");
        // The handler must be set before the box is left, as the search opens during that change
        // of focus. A failing QVERIFY in here returns from the lambda alone; the test goes on and
        // is still marked as failed.
        app.dialogs.onWindow([](QDialog& search) {
            QVERIFY(showActive(search));
            typeOnFocus("jose");
            pressEnterOnFocus();
        });
        typeInto(window, "Edit5", "77");
        // Typing in another box makes Edit5 lose the focus, and that starts the lookup of client
        // 77.
        typeInto(window, "Edit3", "1");
        QCOMPARE(app.dialogs.messages(), QStringList{"        Cliente não Localizado          "});
        QCOMPARE(app.dialogs.texts(ScriptedDialogs::Kind::Window), QStringList{"TFormBusca"});
        // The client found in the search replaces the unknown 77, and its name is shown as if 45
        // had been typed.
        QCOMPARE(boxText(window, "Edit5"), QString("45"));
        QCOMPARE(label(window, "Label15"), QString("JOSE DA SILVA"));
    }

    void unknownCostCentreBecomesZero()
    {
        auto [app, window] = desk_.parts();
        typeHead("12", "", "0");
        typeInto(window, "Edit7", "55");
        // Moving to Edit5 leaves Edit7 and so checks the code. An unknown cost centre turns into 0
        // with no name, where an unknown supplier would be replaced by the usual one.
        typeInto(window, "Edit5", "");
        QCOMPARE(boxText(window, "Edit7"), QString("0"));
        QVERIFY(label(window, "Label16").isEmpty());
    }

    void historyKeepsOnlyWhatTheDatabaseHolds()
    {
        auto [app, window] = desk_.parts();
        typeOnFocus("12");
        pressEnterOnFocus();
        pressEnterOnFocus();
        // A capital sharp s has no place in the database's character set.
        for (const char32_t character : QString::fromUtf8("s\xC3\xA3o \xE1\xBA\x9E" "1").toUcs4()) {
            // Going by code point gives each character one key event, even one that needs two
            // UTF-16 units. The literal is split before the 1 so that the digit does not join the
            // hex escape.
            const QString key = QString::fromUcs4(&character, 1);
            // Sent with an unknown key and the character as its text, so the box receives
            // characters that have no key code of their own.
            QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), Qt::Key_unknown, key, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), Qt::Key_unknown, key, Qt::NoModifier);
        }
        QCoreApplication::processEvents();
        // The box turns the text to upper case, drops the refused character and keeps the 1 typed
        // after it.
        QCOMPARE(boxText(window, "Edit2"), QString("SÃO 1"));
        QCOMPARE(app.dialogs.notices().size(), 1);
        QVERIFY2(app.dialogs.notices().first().contains("O campo \"Historico\" não aceita o caractere"),
                 qPrintable(app.dialogs.notices().first()));
        typeInto(window, "MaskEdit2", "1");
        typeInto(window, "Edit3", "2");
        click(window, "BitBtn1");
        QCOMPARE(app.scalar("SELECT HISTORICO FROM ESTFIC WHERE ENTRADA = 2").toString(), QString("SÃO 1"));
        // Posting raises no further notice, since the refused character never stayed in the box.
        QCOMPARE(app.dialogs.notices().size(), 1);
        QVERIFY(app.dialogs.errors().isEmpty());
    }

    void multiItemButtonsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opened");
        QTest::newRow("receipt") << "BitBtn4" << "TFormNFEntrada";
        QTest::newRow("issue") << "BitBtn5" << "TFormNFSaida";
    }

    void multiItemButtonsOpenTheirWindows()
    {
        QFETCH(QString, name);
        QFETCH(QString, opened);
        auto [app, window] = desk_.parts();
        QString shown;
        // Records the class of the window that opens; set before the click, during which the
        // window is shown.
        app.dialogs.onWindow([&](QDialog& child) { shown = QString::fromLatin1(child.metaObject()->className()); });
        click(window, name);
        // The class name from the meta object includes the namespace, so the prefix is added to
        // the expected name.
        QCOMPARE(shown, "zelmar::" + opened);
        QVERIFY(app.dialogs.messages().isEmpty());
        QVERIFY(window.isVisible());
    }
};

ZELMAR_TEST_MAIN(MovementWindowTest)
#include "tst_movement_window.moc"
