#include "data/Connection.h"
#include "support/EventLimit.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"
#include "ui/ProductListView.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace zelmar;
using namespace zelmar::test;

namespace {

constexpr int productCount = 3000;

// Products 000001 .. 003000 named "PRODUTO 1" and on; every tenth is a "MESA".
void addProducts(TestApp& app)
{
    Transaction transaction(app.connection());
    for (int i = 1; i <= productCount; ++i)
        app.connection().executeReusedInOrder(
            QStringLiteral("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR) VALUES (?, ?, ?, ?)"),
            {i + 100, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
             (i % 10 == 0 ? QStringLiteral("MESA %1") : QStringLiteral("PRODUTO %1")).arg(i), i});
    transaction.commit();
}

QString code(int number) { return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')); }

// The product list in a grid of about 15 rows, in code order, the grid holding the focus.
struct ListGrid {
    TestApp app;
    QWidget window;
    ProductListView* grid = nullptr;
    ProductListModel* model = nullptr;

    ListGrid()
    {
        addProducts(app);
        grid = new ProductListView(&window);
        model = bindProductList(grid, app.connection(),
                                {{"CODIGO", "Codigo", 70}, {"NOME", "Nome", 120}, {"VALOR", "Valor", 60, "0.00"}});
        model->setQuery({});
        (new QVBoxLayout(&window))->addWidget(grid);
        window.resize(400, 360);
        if (showActive(window))
            grid->setFocus();
    }

    QString shownCode(int row) const { return model->displayText(row, 0); }
    QString cursorCode() const { return model->currentValue("CODIGO").toString(); }
    // The highlighted row is the cursor's, and the rows stand in code order without a gap.
    bool highlightsCursorInOrder() const
    {
        for (int row = 1; row < model->rowCount(); ++row)
            if (shownCode(row).toInt() != shownCode(row - 1).toInt() + 1)
                return false;
        const int cursor = model->cursorRow();
        return cursor < 0 ? !grid->currentIndex().isValid()
                          : grid->currentIndex().row() == cursor && shownCode(cursor) == cursorCode();
    }
    bool counted()
    {
        return QTest::qWaitFor([&] { return model->count().has_value(); }, int(kEventLimit.count()));
    }
};

} // namespace

class ProductListTest : public QObject {
    Q_OBJECT

private slots:
    // The movement keys go over the whole list, a screenful read at a time.
    void keysMoveTheCursorOverTheWholeList()
    {
        ListGrid list;
        const int rows = list.model->rowCount();
        QVERIFY(rows >= 10 && rows < 30);
        QCOMPARE(list.cursorCode(), code(1));
        QVERIFY(list.highlightsCursorInOrder());
        const qint64 fetched = list.model->rowsFetched();

        pressKeyOnFocus(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(list.cursorCode(), code(productCount));
        QCOMPARE(list.shownCode(rows - 1), code(productCount));
        QVERIFY(list.highlightsCursorInOrder());
        pressKeyOnFocus(Qt::Key_Down);
        QCOMPARE(list.cursorCode(), code(productCount));
        pressKeyOnFocus(Qt::Key_PageUp);
        pressKeyOnFocus(Qt::Key_PageUp);
        QCOMPARE(list.cursorCode(), code(productCount - 2 * (rows - 1)));
        QVERIFY(list.highlightsCursorInOrder());
        pressKeyOnFocus(Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(list.cursorCode(), code(1));
        for (int i = 0; i < rows + 5; ++i)
            pressKeyOnFocus(Qt::Key_Down);
        QCOMPARE(list.cursorCode(), code(rows + 6));
        QVERIFY(list.highlightsCursorInOrder());
        pressKeyOnFocus(Qt::Key_Up);
        QCOMPARE(list.cursorCode(), code(rows + 5));
        // Each step read a few screenfuls at most, never the list.
        QVERIFY2(list.model->rowsFetched() - fetched < 40 * rows,
                 qPrintable(QString::number(list.model->rowsFetched() - fetched)));
    }

    // The bar stands for the whole list once it is counted; scrolling moves the window and leaves the cursor.
    void theScrollBarStandsForTheWholeList()
    {
        ListGrid list;
        QSignalSpy moved(list.model, &ProductListModel::cursorMoved);
        QVERIFY(list.counted());
        QCOMPARE(*list.model->count(), qint64(productCount));
        QScrollBar* bar = list.grid->verticalScrollBar();
        const int rows = list.model->rowCount();
        QCOMPARE(bar->maximum(), productCount - rows);
        QCOMPARE(bar->value(), 0);

        bar->setSliderPosition(bar->maximum() / 2); // dragged to the middle
        const int first = list.shownCode(0).toInt();
        QVERIFY2(std::abs(first - productCount / 2) < productCount / 10, qPrintable(list.shownCode(0)));
        QVERIFY(list.highlightsCursorInOrder());
        QCOMPARE(list.cursorCode(), code(1));
        QCOMPARE(list.model->cursorRow(), -1);

        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(list.shownCode(0).toInt(), first + 1);
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        QCOMPARE(list.shownCode(0).toInt(), first + 1 - rows);
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(list.shownCode(rows - 1), code(productCount));
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(list.highlightsCursorInOrder());
        QCOMPARE(moved.count(), 0);

        // The keys bring the cursor back into view, where it is.
        pressKeyOnFocus(Qt::Key_Down);
        QCOMPARE(list.cursorCode(), code(2));
        QVERIFY(list.highlightsCursorInOrder());
        QCOMPARE(bar->value(), 0);
    }

    void aCodeIsShownWhereverItStands_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("first") << 1;
        QTest::newRow("middle") << 1700;
        QTest::newRow("last") << productCount;
    }
    void aCodeIsShownWhereverItStands()
    {
        QFETCH(int, number);
        ListGrid list;
        const int rows = list.model->rowCount();
        QVERIFY(list.model->moveToCode(code(number)));
        QCOMPARE(list.cursorCode(), code(number));
        QVERIFY(list.highlightsCursorInOrder());
        QCOMPARE(list.model->rowCount(), rows);
        QVERIFY(!list.model->moveToCode(QStringLiteral("1700")));
        QCOMPARE(list.cursorCode(), code(number));
    }

    // A lower grid drops the rows it no longer shows, a taller one reads only the rows it lacks.
    void theWindowFollowsTheGridsHeight()
    {
        ListGrid list;
        pressKeyOnFocus(Qt::Key_PageDown);
        const QString cursor = list.cursorCode();
        const int rows = list.model->rowCount();
        const qint64 fetched = list.model->rowsFetched();
        list.window.resize(400, 200);
        QTRY_VERIFY_WITH_TIMEOUT(list.model->rowCount() < rows, int(kEventLimit.count()));
        QCOMPARE(list.model->rowsFetched(), fetched);
        QCOMPARE(list.cursorCode(), cursor);
        QVERIFY(list.highlightsCursorInOrder());
        const int fewer = list.model->rowCount();
        list.window.resize(400, 500);
        QTRY_VERIFY_WITH_TIMEOUT(list.model->rowCount() > rows, int(kEventLimit.count()));
        QCOMPARE(list.model->rowsFetched() - fetched, qint64(list.model->rowCount() - fewer));
        QCOMPARE(list.cursorCode(), cursor);
        QVERIFY(list.highlightsCursorInOrder());
    }

    // A deleted product's place goes to the one after it, at the end of the list to the one before.
    void theNextProductTakesADeletedOnesPlace_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("shown");
        QTest::newRow("in the list") << 1700 << 1701;
        QTest::newRow("the last") << productCount << productCount - 1;
    }
    void theNextProductTakesADeletedOnesPlace()
    {
        QFETCH(int, deleted);
        QFETCH(int, shown);
        ListGrid list;
        QVERIFY(list.counted());
        QVERIFY(list.model->moveToCode(code(deleted)));
        const int row = list.model->cursorRow();
        list.app.exec("DELETE FROM PRODUTOS WHERE CODIGO = :C", {{"C", code(deleted)}});
        list.model->removeCurrent();
        QCOMPARE(list.cursorCode(), code(shown));
        QCOMPARE(*list.model->count(), qint64(productCount - 1));
        if (deleted != productCount)
            QCOMPARE(list.model->cursorRow(), row);
    }

    // A list by name that starts on the first product by code reads one screenful, from that product on.
    void aListByNameStartsOnTheFirstProductByCode()
    {
        ListGrid list;
        const qint64 fetched = list.model->rowsFetched();
        list.model->startOnFirst(ProductOrder::ByCode, {ProductOrder::ByName, std::nullopt});
        QCOMPARE(list.cursorCode(), code(1));
        QCOMPARE(list.model->cursorRow(), 0);
        QCOMPARE(list.model->displayText(1, 1), QStringLiteral("PRODUTO 1001")); // MESA 10 and MESA 100 are apart
        QCOMPARE(list.model->rowsFetched() - fetched, qint64(1 + list.model->rowCount()));
        QVERIFY(list.grid->currentIndex().row() == 0);
    }

    // A list asked for while the one before is still being counted: its count is its own, the earlier count
    // being stopped and never shown; the grid may close while a count is still under way.
    void aListAskedForWhileCountedGetsItsOwnCount()
    {
        ListGrid list;
        QVERIFY(list.counted());
        list.model->setQuery({ProductOrder::ByName, QStringLiteral("MESA")});
        QVERIFY(!list.model->count().has_value()); // being counted aside
        list.model->setQuery({ProductOrder::ByName, QStringLiteral("PRODUTO")});
        QVERIFY(list.counted());
        QCOMPARE(*list.model->count(), qint64(productCount - productCount / 10));
        list.model->setQuery({ProductOrder::ByName, QStringLiteral("MESA")});
        QVERIFY(list.counted());
        QCOMPARE(*list.model->count(), qint64(productCount / 10));
        list.model->setQuery({ProductOrder::ByCode, QStringLiteral("PRODUTO")});
        QVERIFY(!list.model->count().has_value());
    }

    // A list by name of the names holding a text: the cursor stays on its product while the list holds it.
    void aFilteredListByNameKeepsItsCursor()
    {
        ListGrid list;
        QVERIFY(list.model->moveToCode(code(1230)));
        QSignalSpy moved(list.model, &ProductListModel::cursorMoved);
        list.model->setQuery({ProductOrder::ByName, QStringLiteral("MESA 12")});
        QCOMPARE(list.cursorCode(), code(1230));
        QCOMPARE(moved.count(), 0);
        QStringList names;
        for (int row = 0; row < list.model->rowCount(); ++row)
            names << list.model->displayText(row, 1);
        QCOMPARE(names,
                 (QStringList{"MESA 120", "MESA 1200", "MESA 1210", "MESA 1220", "MESA 1230", "MESA 1240", "MESA 1250",
                              "MESA 1260", "MESA 1270", "MESA 1280", "MESA 1290"}));
        QCOMPARE(*list.model->count(), qint64(names.size()));
        list.model->setQuery({ProductOrder::ByName, QStringLiteral("MESA 2")});
        QCOMPARE(list.cursorCode(), code(20));
        QCOMPARE(moved.count(), 1);
    }
};

ZELMAR_TEST_MAIN(ProductListTest)
#include "tst_product_list.moc"
