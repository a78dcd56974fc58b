/*
 * Fills a product table with 3000 rows, far more than a grid page, and drives two windows over it:
 * the register, by its buttons and typed codes, and the name search. Both tests start from their
 * own TestApp, open the window and then read the list model behind DBGrid1. The register test also
 * watches rowsFetched(), so that reaching the last product or one in the middle does not load the
 * whole table.
 */
#include "ProductRegisterForm.h"
#include "registers/UnitLcProd.h"
#include "support/EventLimit.h"
#include "support/TestMain.h"
#include "ui/ProductListView.h"

#include <QTableView>

using namespace zelmar;
using namespace zelmar::test;

namespace {

constexpr int productCount = 3000;

// Products 000001 .. 003000; every hundredth is a "MESA".
void addProducts(TestApp& app)
{
    Transaction transaction(app.connection());
    // Codes are padded to six digits so that their text order is also their numeric order: i = 100
    // gives 000100 with MESA 100, i = 101 gives 000101 with PRODUTO 101.
    for (int i = 1; i <= productCount; ++i)
        app.connection().executeReusedInOrder(
            QStringLiteral("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL) VALUES (GEN_ID(PRODUTO, 1), ?, ?, 0)"),
            {QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
             (i % 100 == 0 ? QStringLiteral("MESA %1") : QStringLiteral("PRODUTO %1")).arg(i)});
    transaction.commit();
}

ProductListModel* listOf(const QWidget& window) { return box<ProductListView>(window, "DBGrid1")->listModel(); }

} // namespace

// The register and the search over a list far longer than a screen: they read a screenful, and move by codes and
// keys over the whole list.
class ProductRegisterLongListTest : public QObject {
    Q_OBJECT

private slots:
    void theRegisterReadsAScreenfulAndReachesBothEnds()
    {
        TestApp app;
        addProducts(app);
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        ProductListModel* list = listOf(*form.window);
        QVERIFY(list->rowsFetched() <= 2 * 40);
        QCOMPARE(form.code()->text(), QString("000001"));
        // The total is polled because it may arrive after the window is up, while the first
        // product and the fetched rows are checked without waiting.
        QTRY_COMPARE_WITH_TIMEOUT(form.label("LabelCount"), QString("3000"), int(kEventLimit.count()));

        form.click("SpeedButton8");
        QCOMPARE(form.code()->text(), QString("003000"));
        QCOMPARE(form.edit("DBEdit2")->text(), QString("MESA 3000"));
        form.click("SpeedButton10");
        QCOMPARE(form.code()->text(), QString("002999"));
        // Typed without padding; 1500 is a multiple of 100, hence a MESA.
        form.enterCode("1500");
        QCOMPARE(form.edit("DBEdit2")->text(), QString("MESA 1500"));
        form.click("SpeedButton11");
        QCOMPARE(form.code()->text(), QString("000001"));
        // Every step read a few screenfuls at most.
        QVERIFY2(list->rowsFetched() < 10 * 40, qPrintable(QString::number(list->rowsFetched())));

        // A new product, saved, stands in the list and in the count.
        app.dialogs.answerYes();
        // 5000 lies beyond the last code, so this starts a new product. The yes has to be scripted
        // before the code is typed, and the window handler below before BitBtn1, or nothing would
        // be waiting for the dialogs.
        form.enterCode("5000");
        app.dialogs.onWindow([](QDialog& initialStock) { initialStock.close(); });
        form.type("DBEdit2", "mesa nova");
        form.click("BitBtn1");
        QCOMPARE(list->currentValue("NOME").toString(), QString("MESA NOVA"));
        QCOMPARE(form.label("LabelCount"), QString("3001"));
        QVERIFY(app.dialogs.errors().isEmpty());
    }

    void theSearchFiltersTheWholeList()
    {
        TestApp app;
        addProducts(app);
        TFormLcPro search(app.context);
        QVERIFY(showActive(search));
        ProductListModel* list = listOf(search);
        QCOMPARE(list->displayText(0, 1), QString("PRODUTO 1"));
        // Only 2900 is both a multiple of 100 and begins with 29; product 29 itself is a PRODUTO,
        // so one row is left.
        typeInto(box(search, "Edit1"), "mesa 29");
        click(search, "BitBtn1");
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(box<QLabel>(search, "Label2")->text(), QString("002900 - MESA 2900"));
        pressEnterOnFocus();
        QCOMPARE(search.pick(), std::optional<QString>("002900"));
    }
};

ZELMAR_TEST_MAIN(ProductRegisterLongListTest)
#include "tst_product_register_long_list.moc"
