/*
 * Drives the price update window through its boxes and buttons, then reads the product rows back
 * to see which prices changed. Every test starts from the same two groups and two products, one
 * product in each group, so a change that reaches too far shows up on the other product or in the
 * other price column. The scripted dialogs collect the messages the window gives, and the tests
 * compare that list whole.
 */
#include "stock/UnitAtuPreco.h"
#include "support/ProductRows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QComboBox>
#include <QTest>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Compared character for character, so the bars and the runs of spaces are part of the expected
// message.
const QString salesUpdated = "|      Preços de Vendas Atualizados         |";
const QString costsUpdated = "|      Preços de Custos Atualizados         |";

} // namespace

// The price update window: a percentage typed, confirmed with Enter, for all products or one group.
class PriceUpdateWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before each data row, so the prices
    // one row changes never reach the next, and each starts from 10.0 and 1.99.
    void init()
    {
        app_ = std::make_unique<TestApp>();
        TestApp& app = *app_;
        app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 3, 'FERRAGENS')");
        app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (2, 4, 'TINTAS')");
        // CLASSE holds the group's CODIGO padded to six digits: group 3 is stored as 000003, the
        // same form the group box lists.
        addProduct(app, {{"CODIGO", "000001"}, {"CLASSE", "000003"}, {"VALOR", 10.0}, {"CUSTO", 1.99}});
        addProduct(app, {{"CODIGO", "000002"}, {"CLASSE", "000004"}, {"VALOR", 10.0}, {"CUSTO", 1.99}});
    }
    void cleanup() { app_.reset(); }

    void groupsListed()
    {
        TFormAtuPreco window(app_->context);
        QCOMPARE(window.windowTitle(), QString("Atualiza Preços  (Custos/Vendas)"));
        auto* groups = box<QComboBox>(window, "ComboBox1");
        QStringList items;
        for (int i = 0; i < groups->count(); ++i)
            items << groups->itemText(i);
        QCOMPARE(items, (QStringList{"000000 - Todos", "000003 - FERRAGENS", "000004 - TINTAS"}));
        QCOMPARE(groups->currentIndex(), 0);
        QCOMPARE(boxText(window, "Edit1"), QString("0"));
        QCOMPARE(boxText(window, "Edit2"), QString("0"));
    }

    // From the sale box to its button and back with Enter, for every product.
    void salePricesByKeyboard_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("price");
        QTest::newRow("10 %") << "10" << 11.0;
        // The blanks around the number check that it is trimmed before use: 10.0 less 10 % is 9.0,
        // and the box then shows -10.
        QTest::newRow("-10 %") << " -10 " << 9.0;
        // 10.0 x 1.025 = 10.25. The dot is accepted as the decimal sign, and the box shows 2,5
        // afterwards.
        QTest::newRow("2.5 % typed with a dot") << "2.5" << 10.25;
    }

    void salePricesByKeyboard()
    {
        QFETCH(QString, typed);
        QFETCH(double, price);
        TestApp& app = *app_;
        TFormAtuPreco window(app.context);
        QVERIFY(showActive(window));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Edit1"));
        // Selects the 0 the box starts with, so the typed text replaces it instead of joining it.
        pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        typeOnFocus(typed);
        // The first Enter only moves the focus to the button; the second one, below, presses it
        // and runs the update.
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("BitBtn1"));
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.messages(), QStringList{salesUpdated});
        QCOMPARE(boxText(window, "Edit1"), typed.trimmed().replace('.', ','));
        QCOMPARE(productColumn(app, "000001", "VALOR").toDouble(), price);
        QCOMPARE(productColumn(app, "000002", "VALOR").toDouble(), price);
        QCOMPARE(productColumn(app, "000001", "CUSTO").toDouble(), 1.99);
    }

    void costsOfOneGroup()
    {
        TestApp& app = *app_;
        TFormAtuPreco window(app.context);
        QVERIFY(showActive(window));
        // Index 1 is 000003 - FERRAGENS, since index 0 stands for all products; only product
        // 000001 belongs to that group.
        box<QComboBox>(window, "ComboBox1")->setCurrentIndex(1);
        typeInto(window, "Edit2", "3");
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("BitBtn3"));
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.messages(), QStringList{costsUpdated});
        // 1.99 x 1.03 = 2.0497: the cost keeps four decimals and is not rounded to 2.05.
        QCOMPARE(productColumn(app, "000001", "CUSTO").toDouble(), 2.0497);
        QCOMPARE(productColumn(app, "000002", "CUSTO").toDouble(), 1.99);
        QCOMPARE(productColumn(app, "000001", "VALOR").toDouble(), 10.0);
    }

    void notANumberChangesNothingAndSaysSo()
    {
        TestApp& app = *app_;
        TFormAtuPreco window(app.context);
        QVERIFY(showActive(window));
        typeInto(window, "Edit1", "dez");
        click(window, "BitBtn1");
        // The list must hold this one message, so a success message after the refusal would fail
        // too.
        QCOMPARE(app.dialogs.messages(),
                 QStringList{"\"dez\" não é um número válido em \"Entre com o percentual\".\nDigite só algarismos, com "
                             "vírgula (ou ponto) antes dos decimais."});
        // The focus returns from the clicked button to the box with the bad text, ready for
        // correction.
        QCOMPARE(QApplication::focusWidget(), box(window, "Edit1"));
        QCOMPARE(productColumn(app, "000001", "VALOR").toDouble(), 10.0);
    }

    void escapeReturns()
    {
        TestApp& app = *app_;
        TFormAtuPreco window(app.context);
        QVERIFY(showActive(window));
        pressKeyOnFocus(Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(productColumn(app, "000001", "VALOR").toDouble(), 10.0);
    }

private:
    std::unique_ptr<TestApp> app_;
};

ZELMAR_TEST_MAIN(PriceUpdateWindowTest)
#include "tst_price_update_window.moc"
