/*
 * Checks the sum over pending purchase lines and the text the grid model shows for a line. Both
 * tests build their input with one helper, whose quantity and cost default to 1.
 */
#include "stock/PendingLines.h"
#include "support/TestMain.h"

using namespace zelmar;

namespace {
PendingLine line(const QString& code, double quantity = 1, double cost = 1)
{
    PendingLine made;
    made.code = code;
    made.quantity = quantity;
    made.cost = cost;
    return made;
}
} // namespace

class PendingLinesTest : public QObject {
    Q_OBJECT

private slots:
    void total()
    {
        QCOMPARE(pendingTotal({}), 0.0);
        // 10 x 5 + 2.5 x 3 = 50 + 7.5 = 57.5, so a fractional quantity must count in full.
        QCOMPARE(pendingTotal({line("A", 10, 5), line("B", 2.5, 3)}), 57.5);
    }

    void gridShowsTheListsColumns()
    {
        std::unique_ptr<PendingLinesModel> model(makePendingLinesModel(nullptr));
        model->append(line("000001", 2.5, 11.5));
        QCOMPARE(model->columnCount(), 5);
        QCOMPARE(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Custo"));
        QCOMPARE(model->displayText(0, 2), QString("2,5"));
        QCOMPARE(model->displayText(0, 3), QString("11,50"));
        // Quantity times cost, 2.5 x 11.5 = 28.75, shown with a decimal comma.
        QCOMPARE(model->displayText(0, 4), QString("28,75"));
    }
};

ZELMAR_TEST_MAIN(PendingLinesTest)
#include "tst_pending_lines.moc"
