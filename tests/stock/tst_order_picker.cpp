// The purchase order picker gives the order under the cursor when it closes.
#include "stock/UnitVerPedComp.h"
#include "support/OrderRows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QTableView>

using namespace zelmar;
using namespace zelmar::test;

// Each test builds its own TestApp and reads the picker in one of two ways: as a bare window whose
// grid model is inspected, or through pickOrder, whose optional result holds the chosen order
// number or is empty.
class OrderPickerTest : public QObject {
    Q_OBJECT

private slots:
    void listsEveryOrderInTableOrder()
    {
        TestApp app;
        // Order 12 goes in before order 3, so a picker that sorted by number would show 3 first
        // and fail the row checks below.
        addOrder(app, 12, 1);
        addOrder(app, 3, 1);
        TFormVerPedComp picker(app.context);
        QCOMPARE(picker.windowTitle(), QString(".: Ver pedidos pentendes (Compras) :."));
        auto* model = box<QTableView>(picker, "DBGrid1")->model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(0, 0).data().toString(), QString("12"));
        QCOMPARE(model->index(1, 0).data().toString(), QString("3"));
        QCOMPARE(model->index(1, 1).data().toString(), QString("01/03/24"));
        QCOMPARE(model->index(1, 2).data().toString(), QString("ENTREGAR CEDO"));
    }

    // Arrow keys move to an order; any other key takes it, as the return button does.
    void aKeyTakesTheOrderUnderTheCursor_data()
    {
        QTest::addColumn<int>("downs");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("chosen");
        QTest::newRow("first, Enter") << 0 << int(Qt::Key_Return) << 12;
        QTest::newRow("second, a letter") << 1 << int(Qt::Key_X) << 3;
        QTest::newRow("second, Esc") << 1 << int(Qt::Key_Escape) << 3;
    }
    void aKeyTakesTheOrderUnderTheCursor()
    {
        QFETCH(int, downs);
        QFETCH(int, key);
        QFETCH(int, chosen);
        TestApp app;
        addOrder(app, 12, 1);
        addOrder(app, 3, 1);
        // Starts false and is set only at the end of the handler. A failed QVERIFY in the lambda
        // leaves just the lambda, so the final check also catches a handler that stopped early or
        // never ran.
        bool closedByTheKey = false;
        app.dialogs.onWindow([&](QDialog& picker) {
            QVERIFY(showActive(picker));
            QCOMPARE(QApplication::focusWidget()->objectName(), QString("DBGrid1"));
            for (int i = 0; i < downs; ++i)
                pressKeyOnFocus(Qt::Key_Down);
            // Moving down must leave the window open; otherwise the close seen below could be the
            // work of an arrow key and not of the tested key.
            QVERIFY(picker.isVisible());
            pressKeyOnFocus(Qt::Key(key));
            closedByTheKey = !picker.isVisible();
        });
        QCOMPARE(pickOrder(app.context, nullptr), std::optional<int>(chosen));
        QVERIFY(closedByTheKey);
    }

    void withoutOrdersNothingIsChosen()
    {
        TestApp app;
        bool closed = false;
        app.dialogs.onWindow([&](QDialog& picker) {
            QVERIFY(showActive(picker));
            click(picker, "BitBtn1");
            closed = !picker.isVisible();
        });
        // With no rows there is no order under the cursor, so the return button must give an empty
        // optional, not a number such as 0.
        QCOMPARE(pickOrder(app.context, nullptr), std::nullopt);
        QVERIFY(closed);
    }
};

ZELMAR_TEST_MAIN(OrderPickerTest)
#include "tst_order_picker.moc"
