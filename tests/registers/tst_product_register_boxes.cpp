/*
 * Drives the product register window through its widgets and checks what reaches the PRODUTOS row.
 * Tests that need data seed a fresh TestApp before ProductRegisterForm is built, then show the
 * window, act on boxes or pickers by object name, confirm with BitBtn1 and read the column back
 * with productColumn. The slots ending in _data supply the rows for the slot of the same name,
 * which Qt Test runs once per row, so a value left by one row can't help the next. Messages are
 * collected in app.dialogs, which lets a test check that a step stayed silent as well as what it
 * said.
 */
#include "ProductRegisterForm.h"
#include "support/ProductRows.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QTableView>

using namespace zelmar;
using namespace zelmar::test;

// The boxes of the product register: captions, widths, patterns, number rules, pickers and the Enter walk.
class ProductRegisterBoxesTest : public QObject {
    Q_OBJECT

private slots:
    // Both boxes show two decimals after a comma and no thousands separator: 2.5 reads "2,50" and
    // 1234.0 reads "1234,00". DBEdit9 is read while it has the focus and DBEdit8 while it hasn't,
    // so the text has to be the same in both states.
    void moneyBoxesAreEditedWithTheirPattern()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"CUSTO", 2.5}, {"VALOR", 1234.0}});
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        form.edit("DBEdit9")->setFocus(Qt::MouseFocusReason);
        QCOMPARE(form.edit("DBEdit9")->text(), QString("2,50"));
        QCOMPARE(form.edit("DBEdit8")->text(), QString("1234,00"));
    }

    // The column starts at 7 in each run, so an expected 7.0 means the typed text was not stored,
    // and another number means it was.
    void numberBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("refusal"); // the box named, the stored value left as it was
        // Builds the whole message, line break included, because numberBoxes looks for an entry
        // equal to it and not for a fragment. The box is named by its caption, such as "Est.Min",
        // not by its object name.
        const auto refused = [](const char* typed, const char* box) {
            return QString("\"%1\" não é um número válido em \"%2\".\nDigite só algarismos, com vírgula (ou ponto) "
                           "antes dos decimais.")
                .arg(typed, box);
        };
        QTest::newRow("letters") << "DBEdit11" << "MINIMO" << "abc" << 7.0 << refused("abc", "Est.Min");
        QTest::newRow("empty") << "DBEdit5" << "MAXIMO" << "" << 0.0 << QString();
        // A point is taken as the decimal mark, not as a thousands separator: "1.5" must be stored
        // as 1.5, never as 15. The next rows repeat this for other boxes, and "1,5" gives the same
        // number.
        QTest::newRow("1.5 in Est.Min becomes 1,5") << "DBEdit11" << "MINIMO" << "1.5" << 1.5 << QString();
        QTest::newRow("1.5 in Est.Max becomes 1,5") << "DBEdit5" << "MAXIMO" << "1.5" << 1.5 << QString();
        QTest::newRow("1.5 in Aliq IPI becomes 1,5") << "DBEdit6" << "IPI" << "1.5" << 1.5 << QString();
        QTest::newRow("1,5") << "DBEdit6" << "IPI" << "1,5" << 1.5 << QString();
        QTest::newRow("-3") << "DBEdit11" << "MINIMO" << "-3" << -3.0 << QString();
        // Twenty nines are more than a 64-bit integer holds, but as a double they round to 1e20,
        // so the value is accepted.
        QTest::newRow("huge") << "DBEdit5" << "MAXIMO" << "99999999999999999999" << 1e20 << QString();
        // The largest double is about 1.8e308, so 1e400 has no finite value. It is refused like
        // letters are, and the 7 stays.
        QTest::newRow("beyond a double") << "DBEdit5" << "MAXIMO" << "1e400" << 7.0 << refused("1e400", "Est.Max");
        QTest::newRow("cost 1.5 becomes 1,5") << "DBEdit9" << "CUSTO" << "1.5" << 1.5 << QString();
        // The message quotes the text as the box holds it: this box turns "x" into "X", while
        // "abc" in DBEdit11 is quoted in small letters.
        QTest::newRow("sale letters") << "DBEdit8" << "VALOR" << "x" << 7.0 << refused("X", "Venda");
    }

    void numberBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, refusal);
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"ESTGERAL", 0.0}, {column, 7.0}});
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        form.type(box, typed);
        form.click("BitBtn1");
        // Checked for refused rows too: confirming after a refusal must leave the old value in the
        // table.
        QCOMPARE(productColumn(app, "000001", column).toDouble(), stored);
        // An accepted number must pass without any error at all, while a refused one needs its
        // exact message among the errors. When that is absent, the errors that did appear are
        // printed.
        if (refusal.isEmpty())
            QVERIFY(app.dialogs.errors().isEmpty());
        else
            QVERIFY2(app.dialogs.errors().contains(refusal), qPrintable(app.dialogs.errors().join(" | ")));
    }

    // The window title (no object) and the button captions.
    void captions_data()
    {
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

    // The captions are set by the constructor, so the window is never shown here. text() returns
    // the "&" that marks the shortcut letter, which is why the expected captions carry it:
    // dropping it from a row would fail the comparison.
    void captions()
    {
        QFETCH(QString, object);
        QFETCH(QString, caption);
        TestApp app;
        ProductRegisterForm form(app);
        QCOMPARE(object.isEmpty() ? form.window->windowTitle() : form.button(object)->text(), caption);
    }

    // Enter walks the boxes from the code box to the confirm button.
    void enterWalksTheBoxes()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"ESTGERAL", 0.0}});
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        // The stops after the code box, which is the starting point and so is not listed. The
        // order doesn't follow the numbers in the names: DBEdit18 is followed by DBEdit9, DBEdit8
        // and DBEdit3.
        const QStringList order{"DBEdit15", "DBComboBox1", "DBEdit2", "DBEdit7", "DBEdit1", "DBEdit10", "DBEdit4",
                                "DBEdit11", "DBEdit5", "DBEdit12", "DBEdit6", "DBEdit14", "DBEdit17", "DBEdit16",
                                "DBEdit19", "DBEdit18", "DBEdit9", "DBEdit8", "DBEdit3", "BitBtn1"};
        form.code()->setFocus(Qt::MouseFocusReason);
        QStringList walked;
        // One Enter per expected stop: the last one lands on BitBtn1 and none is pressed there, so
        // the walk ends before anything is confirmed.
        for (int step = 0; step < order.size(); ++step) {
            pressEnterOnFocus();
            QWidget* to = QApplication::focusWidget();
            // The group box is a combo whose focus lands on its line edit.
            if (auto* combo = qobject_cast<QComboBox*>(to ? to->parentWidget() : nullptr))
                to = combo;
            // A lost focus is recorded as an empty name instead of ending the loop, so the
            // comparison shows at which stop the walk broke.
            walked << (to ? to->objectName() : QString());
        }
        QCOMPARE(walked, order);
        // Passing through unchanged boxes must not raise a question or an error.
        QVERIFY(app.dialogs.shown.empty());
    }

    // Each text box takes at most its column's width; both colour boxes ("Cor", "Serie") take 10.
    void textBoxesKeepTheirWidths_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The typed texts are longer than the box allows and in small letters, so a row checks the
        // cut and the capitals together: "azul marinho" has 12 characters and keeps 10, "AZUL
        // MARIN".
        QTest::newRow("Cor") << "DBEdit1" << "COR" << "azul marinho" << "AZUL MARIN";
        QTest::newRow("Serie") << "DBEdit17" << "COR" << "serie 123456" << "SERIE 1234";
        QTest::newRow("Unidade") << "DBEdit4" << "UNIDADE" << "kgs" << "KG";
        QTest::newRow("Num/Tamanho") << "DBEdit18" << "NUMERO" << "123456" << "12345";
        QTest::newRow("Localização") << "DBEdit14" << "LOCACAO" << "a-001-b-002-c" << "A-001-B-00";
    }

    void textBoxesKeepTheirWidths()
    {
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"ESTGERAL", 0.0}});
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        form.type(box, typed);
        // Read before confirming: the box itself has to cut the text, so the operator sees exactly
        // what will be stored.
        QCOMPARE(form.edit(box)->text(), stored);
        form.click("BitBtn1");
        QCOMPARE(productColumn(app, "000001", column).toString(), stored);
    }

    // A colour stored wider by another window is shown, and saved when edited, at the box's width.
    void widerColourIsShownAtTheBoxWidth()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"ESTGERAL", 0.0}, {"COR", "AZUL MARINHO"}});
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        // Both boxes show the COR column, so the 12 stored characters must appear cut to 10 in
        // each.
        QCOMPARE(form.edit("DBEdit1")->text(), QString("AZUL MARIN"));
        QCOMPARE(form.edit("DBEdit17")->text(), QString("AZUL MARIN"));
    }

    void groupItemStoresTheGroupCode()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"ESTGERAL", 0.0}});
        app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 12, 'FERRAGENS')");
        app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (2, 3, 'BEBIDAS')");
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        auto* groups = box<QComboBox>(*form.window, "DBComboBox1");
        QCOMPARE(groups->count(), 2);
        // An item is the code padded to six digits, a space and the name. The expected order
        // follows the IDs; by code or by name BEBIDAS would come first.
        QCOMPARE(groups->itemText(0), QString("000012 FERRAGENS"));
        QCOMPARE(groups->itemText(1), QString("000003 BEBIDAS"));
        groups->setFocus();
        groups->setCurrentIndex(0);
        // Down moves from item 0 to item 1 as an operator would. QComboBox emits activated for a
        // user's choice but not for setCurrentIndex, so the key is not interchangeable with a
        // second call.
        pressKeyOnFocus(Qt::Key_Down);
        // Once chosen, the item leaves only its code in the box, and that padded text, not the
        // number 3, is what CLASSE receives.
        QCOMPARE(groups->currentText(), QString("000003"));
        form.click("BitBtn1");
        QCOMPARE(productColumn(app, "000001", "CLASSE").toString(), QString("000003"));
    }

    void supplierPickerLinksEachSupplierOnce()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"ESTGERAL", 0.0}});
        app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 40, 'ACME')");
        app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (2, 41, 'BETA')");
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        auto* picker = box<QTableView>(*form.window, "DBGrid2");
        auto* suppliers = box<QComboBox>(*form.window, "ComboBox2");
        QCOMPARE(suppliers->count(), 0);
        // The same supplier is picked twice on purpose: the second round must behave like the
        // first on screen, yet add no second link.
        for (int round = 0; round < 2; ++round) {
            form.click("SpeedButton9");
            QVERIFY(picker->isVisible());
            QCOMPARE(QApplication::focusWidget(), picker);
            // Enter takes the picker's current row, hides the picker and hands the focus to
            // DBEdit4. The first supplier, ACME, has to be current on opening, since no arrow key
            // is pressed.
            pressEnterOnFocus();
            QVERIFY(!picker->isVisible());
            QCOMPARE(QApplication::focusWidget(), form.edit("DBEdit4"));
        }
        // Read before BitBtn1 is clicked: the link is written to FORNEPROD by the pick itself.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM FORNEPROD WHERE PROD = '000001' AND FORNE = 40 AND NOME = 'ACME' "
                            "AND DATA IS NULL").toInt(), 1);
        QCOMPARE(suppliers->count(), 1);
        QCOMPARE(suppliers->currentText(), QString("ACME"));
        // The second supplier by the arrow keys, then a click on its row.
        form.click("SpeedButton9");
        pressKeyOnFocus(Qt::Key_Down);
        clickCell(picker, picker->currentIndex().row(), picker->currentIndex().column());
        QCOMPARE(suppliers->count(), 2);
        form.click("BitBtn1");
        // With both suppliers linked, the product's own FORNECEDOR column holds the one picked
        // last, 41.
        QCOMPARE(productColumn(app, "000001", "FORNECEDOR").toInt(), 41);
    }
};

// A Q_OBJECT class declared in a .cpp needs its moc output included in that same file, after the
// class, so the .moc line has to stay and match the file's name.
ZELMAR_TEST_MAIN(ProductRegisterBoxesTest)
#include "tst_product_register_boxes.moc"
