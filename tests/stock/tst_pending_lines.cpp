#include "stock/PendingLines.h"
#include "support/TestMain.h"

using namespace zelmar;

Q_DECLARE_METATYPE(std::vector<zelmar::PendingLine>)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {
PendingLine line(const QString& code, std::optional<int> order = std::nullopt, double quantity = 1, double cost = 1)
{
    PendingLine made;
    made.code = code;
    made.quantity = quantity;
    made.cost = cost;
    made.order = order;
    return made;
}
} // namespace

class PendingLinesTest : public QObject {
    Q_OBJECT

private slots:
    void total()
    {
        QCOMPARE(pendingTotal({}), 0.0);
        QCOMPARE(pendingTotal({line("A", {}, 10, 5), line("B", {}, 2.5, 3)}), 57.5);
    }

    void ordersReceivedInFull_data()
    {
        QTest::addColumn<std::vector<PendingLine>>("posted");
        QTest::addColumn<std::vector<PendingLine>>("remaining");
        QTest::addColumn<std::vector<int>>("orders");
        QTest::newRow("all lines of an order posted")
            << std::vector{line("A", 7), line("B", 7)} << std::vector<PendingLine>{} << std::vector{7};
        QTest::newRow("a line of it still listed")
            << std::vector{line("A", 7)} << std::vector{line("B", 7)} << std::vector<int>{};
        QTest::newRow("typed lines consume no order")
            << std::vector{line("A"), line("B")} << std::vector<PendingLine>{} << std::vector<int>{};
        QTest::newRow("two orders, one complete")
            << std::vector{line("A", 7), line("B", 8)} << std::vector{line("C", 8)} << std::vector{7};
        QTest::newRow("imported twice, named once")
            << std::vector{line("A", 7), line("A", 7)} << std::vector<PendingLine>{} << std::vector{7};
        QTest::newRow("nothing posted") << std::vector<PendingLine>{} << std::vector{line("A", 7)}
                                        << std::vector<int>{};
    }
    void ordersReceivedInFull()
    {
        QFETCH(std::vector<PendingLine>, posted);
        QFETCH(std::vector<PendingLine>, remaining);
        QFETCH(std::vector<int>, orders);
        QCOMPARE(ordersFullyPosted(posted, remaining), orders);
    }

    void gridShowsTheListsColumns()
    {
        std::unique_ptr<PendingLinesModel> model(makePendingLinesModel(nullptr));
        model->append(line("000001", {}, 2.5, 11.5));
        QCOMPARE(model->columnCount(), 5);
        QCOMPARE(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Custo"));
        QCOMPARE(model->displayText(0, 2), QString("2,5"));
        QCOMPARE(model->displayText(0, 3), QString("11,50"));
        QCOMPARE(model->displayText(0, 4), QString("28,75"));
    }
};

ZELMAR_TEST_MAIN(PendingLinesTest)
#include "tst_pending_lines.moc"
