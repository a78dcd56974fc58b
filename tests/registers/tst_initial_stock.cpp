/*
 * Tests the window that records a product's initial stock: a date and a quantity become one ledger
 * row in ESTFIC and the stock figure in PRODUTOS. Before each test init makes a fresh TestApp with
 * one product, and the test opens the window on it through InitialStock. Confirming and closing
 * both record, but closing uses the date the window was opened with. The refusal cases check that
 * the product and the ledger stay in step: both are written or neither is.
 */
#include "registers/UnitEstIni.h"
#include "support/ProductRows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"
#include "ui/DateEdit.h"

#include <memory>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Compared whole with the message shown, so the blanks at both ends count.
const QString notANumber = QStringLiteral("    valor tem quer ser numerico      ");

// Bundles a window opened for product 000001 and 31 January 2024 with access to its boxes. It
// holds a reference to the TestApp's context, so it must not outlive the TestApp.
struct InitialStock {
    // The register hands over the code as its box shows it, blanks and all.
    explicit InitialStock(TestApp& app) : window(app.context, "000001 ", QDate(2024, 1, 31)) {}
    TFormEstIni window;
    DateEdit* date() { return box<DateEdit>(window, "MaskEdit1"); }
    QLineEdit* quantity() { return box(window, "Edit1"); }
    void confirm() { click(window, "BitBtn1"); }
};

int ledgerRows(TestApp& app) { return app.scalar("SELECT COUNT(*) FROM ESTFIC").toInt(); }

} // namespace

class InitialStockTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row, so no stock carries over. MEDIO and
    // CUSTO get values so that a posting which changes them is noticed; ESTGERAL is left out, and
    // refused entries expect it to read as an empty QVariant still.
    void init()
    {
        app_ = std::make_unique<TestApp>();
        addProduct(*app_, {{"CODIGO", "000001"}, {"MEDIO", 2.0}, {"CUSTO", 3.0}});
    }
    void cleanup() { app_.reset(); }

    void confirmedQuantityAndDateAreRecorded()
    {
        TestApp& app = *app_;
        InitialStock form(app);
        QVERIFY(showActive(form.window));
        QCOMPARE(form.window.windowTitle(), QString("Estoque Inicial"));
        QCOMPARE(form.date()->text(), QString("31/01/24"));
        QCOMPARE(form.quantity()->text(), QString("0"));
        // Only the digits are typed, as day, month and year: 050324 is 5 March 2024.
        typeInto(form.date(), "050324");
        typeInto(form.quantity(), "10");
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget(), button(form.window, "BitBtn1"));
        form.confirm();

        QVERIFY(!form.window.isVisible());
        QCOMPARE(form.window.openingDate(), QDate(2024, 3, 5));
        QCOMPARE(productColumn(app, "000001", "ESTGERAL").toDouble(), 10.0);
        // The entry has no price, so the average stays 2 and the cost 3, and the ledger row below
        // has a NULL VALOR.
        QCOMPARE(productColumn(app, "000001", "MEDIO").toDouble(), 2.0);
        QCOMPARE(productColumn(app, "000001", "CUSTO").toDouble(), 3.0);
        // The whole row is described in the condition, so a count of 1 checks its values and its
        // empty columns at once.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000001' AND DATA = '2024-03-05' AND ENTRADA = 10 "
                            "AND HISTORICO = 'Estoque Inicial' AND SAIDA IS NULL AND VALOR IS NULL AND NFISCAL IS NULL "
                            "AND PEDIDO IS NULL AND VENDEDOR IS NULL AND CLIENTE IS NULL AND CCUSTO IS NULL").toInt(), 1);
        QVERIFY(app.dialogs.shown.empty());
    }

    void closeBoxRecordsWithTheOpeningDate()
    {
        TestApp& app = *app_;
        InitialStock form(app);
        QVERIFY(showActive(form.window));
        // This date must be dropped, while the quantity typed next to it is kept: the ledger row
        // carries 7 and 31 January 2024.
        typeInto(form.date(), "010199");
        typeInto(form.quantity(), "7");
        form.window.close();
        QCOMPARE(productColumn(app, "000001", "ESTGERAL").toDouble(), 7.0);
        QCOMPARE(app.scalar("SELECT DATA FROM ESTFIC").toDate(), QDate(2024, 1, 31));
    }

    void invalidDateKeepsTheWindowOpen()
    {
        TestApp& app = *app_;
        InitialStock form(app);
        QVERIFY(showActive(form.window));
        // 31 February, with no year typed.
        typeInto(form.date(), "3102");
        form.confirm();
        // Refused naming the box, which gets the focus back with its cursor at the start.
        QCOMPARE(app.dialogs.messages().size(), 1);
        QVERIFY2(app.dialogs.messages().first().contains("não é uma data válida em \"Data\""),
                 qPrintable(app.dialogs.messages().first()));
        QCOMPARE(QApplication::focusWidget(), form.date());
        QCOMPARE(form.date()->cursorPosition(), 0);
        QVERIFY(form.window.isVisible());
        QCOMPARE(ledgerRows(app), 0);
        // Closing does not check the date box, so it gets past the refused date. It records the
        // untouched quantity of 0 as a ledger row under the opening date.
        form.window.close();
        QCOMPARE(ledgerRows(app), 1);
        QCOMPARE(form.window.openingDate(), QDate(2024, 1, 31));
    }

    // An empty stock value means the entry is refused. It decides all three checks: ESTGERAL stays
    // empty, no ledger row is added and the message is shown.
    void quantityBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stock");
        QTest::newRow("letters") << "abc" << QVariant();
        QTest::newRow("empty") << "" << QVariant();
        QTest::newRow("1.5 becomes 1,5") << "1.5" << QVariant(1.5);
        QTest::newRow("1,5") << "1,5" << QVariant(1.5);
        QTest::newRow("-3") << "-3" << QVariant(-3.0);
        QTest::newRow("huge") << "99999999999999999999" << QVariant(1e20);
        // The largest double is about 1.8e308, so this looks like a number but has no finite
        // value, and it is refused as letters are.
        QTest::newRow("beyond a double") << "1e400" << QVariant();
    }

    void quantityBox()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stock);
        TestApp& app = *app_;
        InitialStock form(app);
        QVERIFY(showActive(form.window));
        typeInto(form.quantity(), typed);
        form.confirm();
        // Unlike a bad date, a refused quantity does not keep the window open.
        QVERIFY(!form.window.isVisible());
        QCOMPARE(productColumn(app, "000001", "ESTGERAL"), stock);
        QCOMPARE(ledgerRows(app), stock.isValid() ? 1 : 0);
        QCOMPARE(app.dialogs.messages(), stock.isValid() ? QStringList{} : QStringList{notANumber});
    }

    // The product row cannot take the figure: neither it nor the ledger row is written.
    void failedPostingWritesNothing()
    {
        TestApp& app = *app_;
        app.exec("CREATE EXCEPTION NO_STOCK 'sem estoque'");
        // Makes every later UPDATE of PRODUTOS fail. The product was inserted in init and is not
        // affected, and the exception must exist before the trigger can name it.
        app.exec("CREATE TRIGGER PRODUTOS_NO_STOCK FOR PRODUTOS BEFORE UPDATE AS BEGIN EXCEPTION NO_STOCK; END");
        InitialStock form(app);
        typeInto(form.quantity(), "5");
        form.window.show();
        form.confirm();
        QCOMPARE(app.dialogs.messages(), QStringList{});
        // The failure arrives as an error, not as a message, and its text holds both the window's
        // own words and those raised by the database.
        QCOMPARE(app.dialogs.errors().size(), 1);
        QVERIFY(app.dialogs.errors().first().contains("não foi lançado"));
        QVERIFY(app.dialogs.errors().first().contains("sem estoque"));
        QCOMPARE(ledgerRows(app), 0);
        QCOMPARE(productColumn(app, "000001", "ESTGERAL"), QVariant());
    }

private:
    std::unique_ptr<TestApp> app_;
};

ZELMAR_TEST_MAIN(InitialStockTest)
#include "tst_initial_stock.moc"
