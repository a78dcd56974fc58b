/*
 * Checks the product register through its window: what the operator types or clicks on one side,
 * and the rows left in the database on the other. A test first fills the tables, then builds the
 * window on that TestApp, queues answers for the dialogs to come, and acts through the Register
 * helper. Dialogs are scripted and recorded in the order shown, so the tests can count questions
 * and windows as well as answer them. Tests with a _data partner run once for each row of it.
 */
#include "data/Connection.h"
#include "core/ProductCode.h"
#include "registers/UnitProd.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "ProductRows.h"
#include "WindowDriving.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

#include <memory>

using namespace zelmar;
using namespace zelmar::test;

namespace {

using Kind = ScriptedDialogs::Kind;

// Owns one register window and finds its widgets by object name, which has to exist because label
// and click use the result directly. Tests declare it after the TestApp, so the window is
// destroyed before the application data it was built on. The rows a test needs at opening must be
// added before it is constructed.
struct Register {
    explicit Register(TestApp& app) : window(std::make_unique<TFormProd>(app.context)) {}
    std::unique_ptr<TFormProd> window;

    QLineEdit* edit(const char* name) const { return box(*window, name); }
    QLineEdit* code() const { return edit("Edit1"); }
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(QLatin1String(name)); }
    QString label(const char* name) const { return window->findChild<QLabel*>(QLatin1String(name))->text(); }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Types a code and presses Enter, which leaves the code box for the reference box.
    void enterCode(const QString& text) const
    {
        typeInto(code(), text);
        QTest::keyClick(code(), Qt::Key_Return);
    }
    // Replaces a box's text as the operator does: select it all, delete it, type, press Enter.
    void type(const char* name, const QString& text) const
    {
        QLineEdit* target = edit(name);
        target->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_Delete);
        QTest::keyClicks(target, text);
        QTest::keyClick(target, Qt::Key_Return);
    }
};

// Each question or input box of a kind as its title, ": " and its text.
QStringList titled(TestApp& app, Kind kind)
{
    // Keeps the order in which the boxes came up, so comparing with a one-element list proves both
    // the wording and that the box was shown once.
    QStringList boxes;
    for (const ScriptedDialogs::Shown& entry : app.dialogs.shown)
        if (entry.kind == kind)
            boxes << entry.title + ": " + entry.text;
    return boxes;
}

int windowsShown(TestApp& app, const QString& className)
{
    return int(app.dialogs.texts(Kind::Window).count(className));
}

// Answers the initial-stock window with a quantity, by its button or by its close box.
void answerInitialStock(TestApp& app, const QString& quantity, bool confirm = true)
{
    // The lambda runs later, when the register opens the window, so both values are captured by
    // copy; references would outlive this function's parameters. Each call queues an answer for
    // one opening.
    app.dialogs.onWindow([quantity, confirm](QDialog& window) {
        QLineEdit* stock = box(window, "Edit1");
        stock->setText(quantity);
        // Both ways out are worth a case, as the close box records the quantity too: 4 typed and
        // closed becomes a stock of 4.
        if (confirm)
            QTest::mouseClick(window.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        else
            window.close();
    });
}

} // namespace

class ProductRegisterTest : public QObject {
    Q_OBJECT

private slots:
    // "create" says whether a Yes is queued, "codeBox" is what the code box shows afterwards, and
    // "products" is the whole table in code order, so an unwanted extra row fails as well as a
    // missing one.
    void codeEntry_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("codeBox");
        QTest::addColumn<QStringList>("products");
        // A short run of digits is filled with zeros to six places, so 12 has to meet the stored
        // 000012 without any question.
        QTest::newRow("12 finds 000012") << QStringList{"000001", "000012"} << "12" << false << "000012"
                                         << QStringList{"000001", "000012"};
        QTest::newRow("12 offers 000012") << QStringList{"000001"} << "12" << true << "000012"
                                          << QStringList{"000001", "000012"};
        QTest::newRow("abc keeps ABC") << QStringList{"000001"} << "abc" << true << "ABC" << QStringList{"000001", "ABC"};
        QTest::newRow("blanks around") << QStringList{"000001"} << "  7 " << true << "000007"
                                       << QStringList{"000001", "000007"};
        QTest::newRow("letters stay as typed") << QStringList{} << "ab-10" << true << "AB-10" << QStringList{"AB-10"};
        // 99999999999 is above 4294967295, the largest unsigned 32-bit number. It must stay the
        // text it was, neither cut nor wrapped round to another code.
        QTest::newRow("digits beyond 32 bits stay") << QStringList{} << "99999999999" << true << "99999999999"
                                                    << QStringList{"99999999999"};
        // 17 letters are typed and the first 14 remain, in capitals.
        QTest::newRow("at most 14 characters") << QStringList{} << "abcdefghijklmnopq" << true << "ABCDEFGHIJKLMN"
                                               << QStringList{"ABCDEFGHIJKLMN"};
        // With no Yes queued the question counts as answered No: nothing is inserted and the box
        // goes back to the product shown before.
        QTest::newRow("not created on No") << QStringList{"000001"} << "12" << false << "000001" << QStringList{"000001"};
    }

    void codeEntry()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, typed);
        QFETCH(bool, create);
        QFETCH(QString, codeBox);
        QFETCH(QStringList, products);
        TestApp app;
        for (const QString& code : existing)
            addProduct(app, {{"CODIGO", code}, {"NOME", "P" + code}});
        Register form(app);
        QVERIFY(showActive(*form.window));
        if (create)
            app.dialogs.answerYes();
        form.enterCode(typed);

        QCOMPARE(form.code()->text(), codeBox);
        // The question is expected from the normalised code, not the typed one: "12" is not in the
        // list but 000012 is, so nothing may be asked.
        const bool asked = !existing.contains(normaliseProductCode(typed));
        QCOMPARE(titled(app, Kind::Question), asked ? QStringList{"Aviso: Produto nao Localizado, Cadastra?"} : QStringList{});
        QStringList stored;
        QSqlQuery rows = app.connection().execute("SELECT CODIGO FROM PRODUTOS ORDER BY CODIGO");
        while (rows.next())
            stored << rows.value(0).toString();
        QCOMPARE(stored, products);
        // The clone button is open only while a newly created product is shown. For a product
        // found, or after a No, it stays disabled.
        QCOMPARE(form.button("BitBtn5")->isEnabled(), create);
        // A product found or created moves the focus on to the reference box. After a No it has to
        // stay in the code box so another code can be typed.
        QCOMPARE(QApplication::focusWidget(), create || !asked ? static_cast<QWidget*>(form.edit("DBEdit15"))
                                                               : static_cast<QWidget*>(form.code()));
        if (!create && !asked)
            QCOMPARE(form.edit("DBEdit2")->text(), "P" + codeBox);
    }

    // Enter on an empty code is the way out of the window: it closes as rejected, without a
    // question.
    void emptyCodeCloses()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}});
        Register form(app);
        QVERIFY(showActive(*form.window));
        form.enterCode("");
        QVERIFY(!form.window->isVisible());
        QCOMPARE(form.window->result(), int(QDialog::Rejected));
        QVERIFY(app.dialogs.shown.empty());
    }

    void automaticNumber_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("proposed");
        // The next number follows 7, not 99999999999: a code with letters is passed over, and so
        // is a number too large for the counter. 7 + 1 is then padded to 000008.
        QTest::newRow("after the largest number") << QStringList{"000001", "000007", "X9", "99999999999"} << "000008";
        QTest::newRow("no number at all") << QStringList{"X9", "AB"} << "000001";
        QTest::newRow("empty register") << QStringList{} << "000001";
    }

    // The button only proposes a number and puts the focus on it. The row appears once Enter
    // leaves the box and the usual create question gets its Yes.
    void automaticNumber()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, proposed);
        TestApp app;
        for (const QString& code : existing)
            addProduct(app, {{"CODIGO", code}});
        Register form(app);
        QVERIFY(showActive(*form.window));
        form.click("SpeedButton6");
        QCOMPARE(form.code()->text(), proposed);
        QCOMPARE(QApplication::focusWidget(), form.code());
        // Leaving the box offers to create it.
        app.dialogs.answerYes();
        QTest::keyClick(form.code(), Qt::Key_Return);
        QCOMPARE(productColumn(app, proposed, "CODIGO").toString(), proposed);
    }

    void figuresOfTheProduct_data()
    {
        QTest::addColumn<QVariantMap>("product");
        QTest::addColumn<QString>("margin");
        QTest::addColumn<QString>("average");
        // The margin is taken on the cost: (15 - 10) / 10 gives 50,0%. The average cost is padded
        // on the left to 12 characters, so the blanks in the expected texts count.
        QTest::newRow("cost 10, sale 15") << QVariantMap{{"CUSTO", 10.0}, {"VALOR", 15.0}, {"MEDIO", 1234.5}} << "50,0%"
                                          << "     1234,50";
        QTest::newRow("sale below cost") << QVariantMap{{"CUSTO", 10.0}, {"VALOR", 5.0}} << "-50,0%" << "        0,00";
        // A cost of zero or none cannot be divided by, and the label then shows a fixed "0.0%"
        // with a dot, where computed margins have a comma.
        QTest::newRow("cost 0") << QVariantMap{{"CUSTO", 0.0}, {"VALOR", 15.0}} << "0.0%" << "        0,00";
        QTest::newRow("no cost") << QVariantMap{{"VALOR", 15.0}} << "0.0%" << "        0,00";
    }

    void figuresOfTheProduct()
    {
        QFETCH(QVariantMap, product);
        QFETCH(QString, margin);
        QFETCH(QString, average);
        TestApp app;
        product["CODIGO"] = "000001";
        addProduct(app, product);
        Register form(app);
        QVERIFY(showActive(*form.window));
        QCOMPARE(form.label("LabelMargem"), margin);
        QCOMPARE(form.label("LabelMedio"), average);
        QCOMPARE(form.label("LabelCount"), QString("001"));
    }

    void moneyBoxesAreEditedWithTheirPattern()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"CUSTO", 2.5}, {"VALOR", 1234.0}});
        Register form(app);
        QVERIFY(showActive(*form.window));
        // DBEdit9 is given the focus to see its text while being edited; DBEdit8 is read without
        // it. Both must show a comma and two decimals, with no thousands separator in 1234,00.
        form.edit("DBEdit9")->setFocus(Qt::MouseFocusReason);
        QCOMPARE(form.edit("DBEdit9")->text(), QString("2,50"));
        QCOMPARE(form.edit("DBEdit8")->text(), QString("1234,00"));
    }

    // The balance of 000001 is 10 - 2.5 = 7.5. The other three rows sit just outside the rule: 100
    // on the last day of 2000, 50 dated tomorrow and 70 with no date. Had one been counted, the
    // label would be far off.
    void balanceCountsRowsFrom2001ToToday()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}});
        addProduct(app, {{"CODIGO", "000002"}});
        addProduct(app, {{"CODIGO", "000003"}});
        // Read once so that the row for today and the row for tomorrow stay one day apart, even if
        // midnight passes between the inserts.
        const QDate today = QDate::currentDate();
        addLedgerRow(app, "000001", QDate(2000, 12, 31), 100);
        addLedgerRow(app, "000001", QDate(2001, 1, 1), 10);
        addLedgerRow(app, "000001", today, 0, 2.5);
        addLedgerRow(app, "000001", today.addDays(1), 50);
        addLedgerRow(app, "000001", QVariant(), 70);
        addLedgerRow(app, "000002", today, 9);
        Register form(app);
        QVERIFY(showActive(*form.window));
        QCOMPARE(form.label("LabelEstoque"), QString("7,5"));
        // The figure has to be worked out again on each move: 9 for the second product, and 0,0
        // for the third, which has no ledger rows, not the 9 left over from before.
        form.click("SpeedButton2");
        QCOMPARE(form.label("LabelEstoque"), QString("9,0"));
        form.click("SpeedButton8");
        QCOMPARE(form.label("LabelEstoque"), QString("0,0"));
    }

    void confirmingANewProductOpensTheInitialStock_data()
    {
        // "quantities" holds one answer for each expected opening of the stock window. A bad
        // number gets a second offer and no third, so the refused case lists two.
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("recorded: opened once") << QStringList{"10"} << true;
        QTest::newRow("not a number: offered again") << QStringList{"abc", "abc"} << false;
    }

    void confirmingANewProductOpensTheInitialStock()
    {
        QFETCH(QStringList, quantities);
        QFETCH(bool, recorded);
        TestApp app;
        // Set before the window exists, because the log row checked at the end has to carry this
        // name.
        app.context.session.operatorName = "MARIA";
        Register form(app);
        QVERIFY(showActive(*form.window));
        app.dialogs.answerYes();
        form.enterCode("5");
        form.type("DBEdit2", "parafuso");
        // The answers are queued before the confirm button is clicked, since the stock windows
        // open within that click.
        for (const QString& quantity : quantities)
            answerInitialStock(app, quantity);
        form.click("BitBtn1");

        QCOMPARE(windowsShown(app, "TFormEstIni"), int(quantities.size()));
        QCOMPARE(app.context.session.selectedCode, QString("000005"));
        QCOMPARE(productColumn(app, "000005", "NOME").toString(), QString("PARAFUSO"));
        // A refused quantity leaves the stock figure null and not zero. The difference counts,
        // because a product without a figure is offered the stock window again on its next
        // confirm.
        QCOMPARE(productColumn(app, "000005", "ESTGERAL"), recorded ? QVariant(10.0) : QVariant());
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000005' AND HISTORICO = 'Estoque Inicial' "
                            "AND ENTRADA = 10 AND DATA = CURRENT_DATE").toInt(), recorded ? 1 : 0);
        // One message for each refused opening, so two for "abc" given twice.
        QCOMPARE(app.dialogs.messages().count("    valor tem quer ser numerico      "), recorded ? 0 : 2);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM LOGS WHERE HISTORICO = 'Alt/Cad Produto PARAFUSO' AND USUARIO = 'MARIA'")
                     .toInt(), 1);
        QCOMPARE(form.code()->text(), QString("000005"));
        // Confirming ends the new state: the same product stays on screen, but it can no longer be
        // filled by cloning.
        QVERIFY(!form.button("BitBtn5")->isEnabled());
    }

    // An existing product is offered the window too when its stock figure is null. The second
    // product has 3, so confirming it opens nothing and the count stays at 1.
    void confirmingWithoutStockFigureOffersTheInitialStock()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"NOME", "A"}});
        addProduct(app, {{"CODIGO", "000002"}, {"NOME", "B"}, {"ESTGERAL", 3.0}});
        Register form(app);
        QVERIFY(showActive(*form.window));
        answerInitialStock(app, "4", false);
        form.click("BitBtn1");
        QCOMPARE(windowsShown(app, "TFormEstIni"), 1);
        QCOMPARE(productColumn(app, "000001", "ESTGERAL").toDouble(), 4.0);
        form.click("SpeedButton8");
        form.click("BitBtn1");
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
        // This code has a trailing blank and still belongs to the product: the balance after a No
        // is 5 - 1 = 4, and a Yes has to delete both rows.
        addLedgerRow(app, "000001 ", QDate(2020, 1, 2), 0, 1);
        addLedgerRow(app, "000002", QDate(2020, 1, 1), 7);
        app.exec("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME) VALUES (1, 4, '000001', 'ACME')");
        app.exec("INSERT INTO FOTOS (ID, CODIGO) VALUES (1, '000001')");
        Register form(app);
        QVERIFY(showActive(*form.window));
        if (yes)
            app.dialogs.answerYes();
        form.click("SpeedButton3");

        QCOMPARE(titled(app, Kind::Question), QStringList{"Excluir: Deseja Excluir Este Registro ?"});
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM PRODUTOS WHERE CODIGO = '000001'").toInt(), yes ? 0 : 1);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE TRIM(CODIGO) = '000001'").toInt(), yes ? 0 : 2);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000002'").toInt(), 1);
        // The supplier link and the photo belong to the deleted product and stay in their tables;
        // of the linked rows only the ledger's are removed.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM FORNEPROD").toInt(), 1);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM FOTOS").toInt(), 1);
        // After the delete the window moves to the following product and shows its balance of 7.
        // After a No it stays where it was.
        QCOMPARE(form.code()->text(), QString(yes ? "000002" : "000001"));
        QCOMPARE(form.label("LabelEstoque"), QString(yes ? "7,0" : "4,0"));
    }

    void supplierPickerLinksEachSupplierOnce()
    {
        TestApp app;
        // A stock figure of zero is still a figure. It keeps the initial-stock window from opening
        // at the confirm click, where no answer is queued for it.
        addProduct(app, {{"CODIGO", "000001"}, {"ESTGERAL", 0.0}});
        app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 40, 'ACME')");
        app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (2, 41, 'BETA')");
        Register form(app);
        QVERIFY(showActive(*form.window));
        auto* picker = form.window->findChild<QTableView*>("DBGrid2");
        auto* suppliers = form.window->findChild<QComboBox*>("ComboBox2");
        QCOMPARE(suppliers->count(), 0);
        // The same supplier is picked twice. The second round must close the picker and move the
        // focus as the first did, but add neither a second link row nor a second entry in the
        // list.
        for (int round = 0; round < 2; ++round) {
            form.click("SpeedButton9");
            QVERIFY(picker->isVisible());
            QCOMPARE(QApplication::focusWidget(), picker);
            QTest::keyClick(picker, Qt::Key_Return);
            QVERIFY(!picker->isVisible());
            QCOMPARE(QApplication::focusWidget(), form.edit("DBEdit4"));
        }
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM FORNEPROD WHERE PROD = '000001' AND FORNE = 40 AND NOME = 'ACME' "
                            "AND DATA IS NULL").toInt(), 1);
        QCOMPARE(suppliers->count(), 1);
        QCOMPARE(suppliers->currentText(), QString("ACME"));
        // The second supplier by the arrow keys, then a click on its row.
        form.click("SpeedButton9");
        // The picker opens on ACME, so one step down reaches BETA. The click goes to the viewport,
        // the child widget that takes mouse events in an item view, at the centre of the current
        // row's rectangle.
        QTest::keyClick(picker, Qt::Key_Down);
        QTest::mouseClick(picker->viewport(), Qt::LeftButton, {}, picker->visualRect(picker->currentIndex()).center());
        QCOMPARE(suppliers->count(), 2);
        form.click("BitBtn1");
        // Both suppliers are now linked, but the product row itself holds one code, and it is that
        // of the last one picked: 41.
        QCOMPARE(productColumn(app, "000001", "FORNECEDOR").toInt(), 41);
    }

    void groupItemStoresTheGroupCode()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"ESTGERAL", 0.0}});
        app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 12, 'FERRAGENS')");
        app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (2, 3, 'BEBIDAS')");
        Register form(app);
        QVERIFY(showActive(*form.window));
        auto* groups = form.window->findChild<QComboBox*>("DBComboBox1");
        // The groups come in the order of their ID: 12 stands before 3 and FERRAGENS before
        // BEBIDAS, so neither the code nor the name sorts them.
        QCOMPARE(groups->count(), 2);
        QCOMPARE(groups->itemText(0), QString("000012 FERRAGENS"));
        QCOMPARE(groups->itemText(1), QString("000003 BEBIDAS"));
        groups->setFocus();
        // Starting from the first item makes the single Down key land on the second. The box then
        // keeps the code alone, without the name the list shows beside it, and that text is what
        // is stored.
        groups->setCurrentIndex(0);
        QTest::keyClick(groups, Qt::Key_Down);
        QCOMPARE(groups->currentText(), QString("000003"));
        form.click("BitBtn1");
        QCOMPARE(productColumn(app, "000001", "CLASSE").toString(), QString("000003"));
    }

    // Text that cannot be read as a number is stored as zero and raises no error. The range is
    // tried at both ends: twenty nines round to the double 1e20, while 1e400 is past the largest
    // double, about 1.8e308, and becomes zero.
    void numberBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("letters") << "DBEdit11" << "MINIMO" << "abc" << 0.0;
        QTest::newRow("empty") << "DBEdit5" << "MAXIMO" << "" << 0.0;
        QTest::newRow("1.5 without the comma rule") << "DBEdit11" << "MINIMO" << "1.5" << 0.0;
        QTest::newRow("1,5") << "DBEdit6" << "IPI" << "1,5" << 1.5;
        QTest::newRow("-3") << "DBEdit11" << "MINIMO" << "-3" << -3.0;
        QTest::newRow("huge") << "DBEdit5" << "MAXIMO" << "99999999999999999999" << 1e20;
        QTest::newRow("beyond a double") << "DBEdit5" << "MAXIMO" << "1e400" << 0.0;
        // In this money box the dot is turned into the decimal comma, so 1.5 is read as one and a
        // half.
        QTest::newRow("cost 1.5 becomes 1,5") << "DBEdit9" << "CUSTO" << "1.5" << 1.5;
        QTest::newRow("sale letters") << "DBEdit8" << "VALOR" << "x" << 0.0;
    }

    void numberBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        TestApp app;
        // The column starts at 7, a value no row expects, so a box that failed to save cannot pass
        // for one that stored zero.
        addProduct(app, {{"CODIGO", "000001"}, {"ESTGERAL", 0.0}, {column, 7.0}});
        Register form(app);
        QVERIFY(showActive(*form.window));
        form.type(qPrintable(box), typed);
        form.click("BitBtn1");
        QCOMPARE(productColumn(app, "000001", column).toDouble(), stored);
        QVERIFY(app.dialogs.errors().isEmpty());
    }

    // The window title (no object) and the button captions.
    void captions_data()
    {
        // An empty object name stands for the window itself, whose title is compared instead of a
        // button's text. The ampersands are part of the expected captions, since they mark the
        // shortcut letters.
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("caption");
        QTest::newRow("window") << "" << ".:  Cadastro de Produto  :.";
        QTest::newRow("new") << "SpeedButton1" << "&Novo";
        QTest::newRow("automatic") << "SpeedButton6" << "Novo numeração\n&Automatico";
        QTest::newRow("clone") << "BitBtn5" << "Copiar/Colar Reg";
        QTest::newRow("delete") << "SpeedButton3" << "&Excluir";
        QTest::newRow("confirm") << "BitBtn1" << "&Confirme";
        QTest::newRow("search") << "SpeedButton4" << "&Loc p/Nome";
        QTest::newRow("close") << "SpeedButton7" << "&Retornar";
        QTest::newRow("photo") << "BitBtn7" << "Cad/Alt &Foto";
    }

    void captions()
    {
        QFETCH(QString, object);
        QFETCH(QString, caption);
        TestApp app;
        Register form(app);
        QCOMPARE(object.isEmpty() ? form.window->windowTitle() : form.button(qPrintable(object))->text(), caption);
    }

    // Enter walks the boxes from the code box to the confirm button.
    void enterWalksTheBoxes()
    {
        // The product already exists and has a stock figure, so the first Enter finds it without a
        // question and the walk can run through to the button.
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"ESTGERAL", 0.0}});
        Register form(app);
        QVERIFY(showActive(*form.window));
        const QStringList order{"DBEdit15", "DBComboBox1", "DBEdit2", "DBEdit7", "DBEdit1", "DBEdit10", "DBEdit4",
                                "DBEdit11", "DBEdit5", "DBEdit12", "DBEdit6", "DBEdit14", "DBEdit17", "DBEdit16",
                                "DBEdit19", "DBEdit18", "DBEdit9", "DBEdit8", "DBEdit3", "BitBtn1"};
        form.code()->setFocus(Qt::MouseFocusReason);
        QStringList walked;
        for (int step = 0; step < order.size(); ++step) {
            // Each step presses Enter wherever the focus really is, not where the list says it
            // should be. A wrong hop then shows in the compared lists from that step on.
            QWidget* from = QApplication::focusWidget();
            QTest::keyClick(from, Qt::Key_Return);
            QWidget* to = QApplication::focusWidget();
            // The group box is a combo whose focus lands on its line edit.
            if (auto* combo = qobject_cast<QComboBox*>(to ? to->parentWidget() : nullptr))
                to = combo;
            // With no focus at all an empty name is recorded, so the lists differ instead of a
            // null pointer being read.
            walked << (to ? to->objectName() : QString());
        }
        QCOMPARE(walked, order);
        QVERIFY(app.dialogs.shown.empty());
    }

    // Each text box takes at most its column's width; both colour boxes ("Cor", "Serie") take 10.
    void textBoxesKeepTheirWidths_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Cor") << "DBEdit1" << "COR" << "azul marinho" << "AZUL MARIN";
        // This box and the colour box write the same column COR, so they need the same limit; one
        // row of data alone changes one of the two boxes.
        QTest::newRow("Serie") << "DBEdit17" << "COR" << "serie 123456" << "SERIE 1234";
        QTest::newRow("Unidade") << "DBEdit4" << "UNIDADE" << "kgs" << "KG";
        QTest::newRow("Num/Tamanho") << "DBEdit18" << "NUMERO" << "123456" << "12345";
        QTest::newRow("Localização") << "DBEdit14" << "LOCACAO" << "a-001-b-002-c" << "A-001-B-00";
    }

    // The text is compared twice: in the box before confirming, which shows that the limit works
    // while typing, and in the column afterwards, which shows that saving changes nothing more.
    void textBoxesKeepTheirWidths()
    {
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"ESTGERAL", 0.0}});
        Register form(app);
        QVERIFY(showActive(*form.window));
        form.type(qPrintable(box), typed);
        QCOMPARE(form.edit(qPrintable(box))->text(), stored);
        form.click("BitBtn1");
        QCOMPARE(productColumn(app, "000001", column).toString(), stored);
    }

    // A colour stored wider by another window is shown, and saved when edited, at the box's width.
    void widerColourIsShownAtTheBoxWidth()
    {
        TestApp app;
        // AZUL MARINHO has 12 characters. Both boxes bound to the column have to show the first
        // 10, without anything being typed.
        addProduct(app, {{"CODIGO", "000001"}, {"ESTGERAL", 0.0}, {"COR", "AZUL MARINHO"}});
        Register form(app);
        QVERIFY(showActive(*form.window));
        QCOMPARE(form.edit("DBEdit1")->text(), QString("AZUL MARIN"));
        QCOMPARE(form.edit("DBEdit17")->text(), QString("AZUL MARIN"));
    }

    void cloneCopiesTheDescriptiveFields_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("copied");
        // The blanks around the source code are dropped before the search, so this row finds the
        // product.
        QTest::newRow("found") << " 000001 " << true;
        QTest::newRow("not found") << "XYZ" << false;
    }

    void cloneCopiesTheDescriptiveFields()
    {
        QFETCH(QString, source);
        QFETCH(bool, copied);
        TestApp app;
        // MINIMO, NCM and MEMO are filled in the source as well, so that finding them null in the
        // copy proves they are left out and were not simply empty.
        addProduct(app, {{"CODIGO", "000001"}, {"NOME", "PARAFUSO"}, {"UNIDADE", "PC"}, {"CUSTO", 2.5}, {"VALOR", 4.0},
                         {"VALIDADE", QDate(2030, 1, 2)}, {"FORNECEDOR", 40}, {"MINIMO", 9.0}, {"NCM", "7318"},
                         {"MEMO", "X"}});
        Register form(app);
        QVERIFY(showActive(*form.window));
        app.dialogs.answerYes();
        form.enterCode("2");
        // Queued before the click, as the input box opens within it. The target 000002 must be a
        // product just created, or the button would be disabled.
        app.dialogs.inputAnswers.push_back(source);
        form.click("BitBtn5");

        QCOMPARE(titled(app, Kind::Input), QStringList{"Clonar Codigo: Digiteo Codigo a ser clonado.."});
        QCOMPARE(productColumn(app, "000002", "NOME"), copied ? QVariant("PARAFUSO") : QVariant());
        QCOMPARE(productColumn(app, "000002", "UNIDADE"), copied ? QVariant("PC") : QVariant());
        QCOMPARE(productColumn(app, "000002", "CUSTO"), copied ? QVariant(2.5) : QVariant());
        QCOMPARE(productColumn(app, "000002", "VALIDADE"), copied ? QVariant(QDate(2030, 1, 2)) : QVariant());
        QCOMPARE(productColumn(app, "000002", "FORNECEDOR"), copied ? QVariant(40) : QVariant());
        QCOMPARE(productColumn(app, "000002", "MINIMO"), QVariant());
        QCOMPARE(productColumn(app, "000002", "NCM"), QVariant());
        QCOMPARE(productColumn(app, "000002", "MEMO"), QVariant());
        // Cloning fills the new row and keeps its own code. When the source is not found, the new
        // product stays on screen with its fields still empty.
        QCOMPARE(form.code()->text(), QString("000002"));
        QCOMPARE(form.edit("DBEdit2")->text(), QString(copied ? "PARAFUSO" : ""));
        if (copied)
            QCOMPARE(QApplication::focusWidget(), form.edit("DBEdit15"));
    }

    void navigationShowsThePhotoOnlyWhereOneIsStored()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}});
        addProduct(app, {{"CODIGO", "000002"}});
        // The row has no picture in it, and the frame is still expected to show: the presence of a
        // row for the code decides, not its content.
        app.exec("INSERT INTO FOTOS (ID, CODIGO) VALUES (1, '000001')");
        Register form(app);
        QVERIFY(showActive(*form.window));
        QWidget* photo = form.window->findChild<QWidget*>("Imagem_Produto");
        QVERIFY(photo->isVisible());
        // The frame has to be hidden on the way to 000002 and shown again on the way back, so its
        // state follows each move and is not set once at opening.
        form.click("SpeedButton2");
        QCOMPARE(form.code()->text(), QString("000002"));
        QVERIFY(!photo->isVisible());
        form.click("SpeedButton11");
        QVERIFY(photo->isVisible());
    }

    void searchPositionsOnThePickedProduct()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"NOME", "BOLA"}});
        addProduct(app, {{"CODIGO", "000002"}, {"NOME", "ARRUELA"}});
        Register form(app);
        QVERIFY(showActive(*form.window));
        // Left unconfirmed on purpose: opening the search and moving to another product must not
        // lose it, and the last check finds it stored, in capitals, on the product left behind.
        form.type("DBEdit3", "typed before the search");
        app.dialogs.onWindow([](QDialog& search) {
            // The row is found by its code because the order of the list is not taken for granted.
            // The handler only marks it as current; the register then goes to that product.
            auto* grid = search.findChild<QTableView*>("DBGrid1");
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                if (grid->model()->index(row, 0).data().toString() == "000002")
                    grid->setCurrentIndex(grid->model()->index(row, 0));
        });
        form.click("SpeedButton4");
        QCOMPARE(windowsShown(app, "TFormLcPro"), 1);
        QCOMPARE(form.code()->text(), QString("000002"));
        QCOMPARE(form.edit("DBEdit2")->text(), QString("ARRUELA"));
        QCOMPARE(productColumn(app, "000001", "MEMO").toString(), QString("TYPED BEFORE THE SEARCH"));
    }
};

// The .moc include that follows brings in the meta-object code for a Q_OBJECT class defined in a
// .cpp file. It has to come after the class, and without it the test slots could not be found or
// linked.
ZELMAR_TEST_MAIN(ProductRegisterTest)
#include "tst_product_register.moc"
