/*
 * Checks the margin of a sale price as a percentage of cost: (15 - 10) / 10 * 100 gives 50. No
 * margin is returned for a zero cost or when the result would not be a finite number.
 */
#include "core/Margin.h"
#include "support/TestMain.h"

#include <cmath>
#include <limits>

using namespace zelmar;

class MarginTest : public QObject {
    Q_OBJECT

private slots:
    void marginPercent_data()
    {
        const double huge = std::numeric_limits<double>::max();
        QTest::addColumn<double>("cost");
        QTest::addColumn<double>("sale");
        QTest::addColumn<bool>("hasMargin");
        QTest::addColumn<double>("margin");
        QTest::newRow("cost 10, sale 15") << 10.0 << 15.0 << true << 50.0;
        QTest::newRow("sale below cost") << 10.0 << 5.0 << true << -50.0;
        QTest::newRow("no sale price") << 10.0 << 0.0 << true << -100.0;
        QTest::newRow("cost 0") << 0.0 << 15.0 << false << 0.0;
        // Both inputs are valid doubles, but their quotient would be near 1e600 and overflows.
        QTest::newRow("tiny cost, huge price") << 1e-300 << 1e300 << false << 0.0;
        // The quotient still fits here; only the step to percent overflows.
        QTest::newRow("huge price over 1") << 1.0 << huge << false << 0.0;
        QTest::newRow("negative tiny cost") << -1e-300 << 1e300 << false << 0.0;
        QTest::newRow("infinite price") << 1.0 << std::numeric_limits<double>::infinity() << false << 0.0;
        QTest::newRow("price not a number") << 1.0 << std::nan("") << false << 0.0;
    }
    void marginPercent()
    {
        QFETCH(double, cost);
        QFETCH(double, sale);
        QFETCH(bool, hasMargin);
        QFETCH(double, margin);
        // The qualifier is needed because the test slot of the same name hides the library
        // function.
        const std::optional<double> result = zelmar::marginPercent(cost, sale);
        QCOMPARE(result.has_value(), hasMargin);
        if (hasMargin)
            QCOMPARE(*result, margin);
    }
};

ZELMAR_TEST_MAIN(MarginTest)
#include "tst_margin.moc"
