#include "reports/PreparationProgress.h"
#include "support/TestMain.h"

#include <QCloseEvent>
#include <QDialog>
#include <QProgressBar>

using namespace zelmar::reports;

class PreparationProgressTest : public QObject {
    Q_OBJECT

private slots:
    // While a run lasts the close button and the frame cancel it and the window stays; afterwards they close it.
    void closingCancelsARunUnderWay_data()
    {
        QTest::addColumn<bool>("byFrame");
        QTest::newRow("close button") << false;
        QTest::newRow("window frame") << true;
    }

    void closingCancelsARunUnderWay()
    {
        QFETCH(bool, byFrame);
        QDialog window;
        auto* bar = new QProgressBar(&window);
        bar->setRange(0, 100);
        PreparationProgress progress(&window, bar);
        window.show();
        {
            const PreparationRun run(progress);
            QVERIFY(run.rows()(1, 5));
            QCOMPARE(bar->value(), 25); // row 1 of 5: 1 × 10000 div (4 × 100)
            if (byFrame)
                window.close();
            else
                progress.closeOrCancel();
            QVERIFY(window.isVisible());
            QVERIFY(!run.rows()(2, 5));
            QVERIFY(progress.cancelled());
        }
        progress.closeOrCancel();
        QVERIFY(!window.isVisible());
    }

    void aNewRunStartsUncancelled()
    {
        QDialog window;
        PreparationProgress progress(&window, nullptr);
        {
            const PreparationRun run(progress);
            progress.closeOrCancel();
            QVERIFY(!run.rows()(1, 1));
        }
        const PreparationRun again(progress);
        QVERIFY(again.rows()(1, 1)); // one row: the bar's formula fails and is left alone
        QVERIFY(!progress.cancelled());
    }
};

ZELMAR_TEST_MAIN(PreparationProgressTest)
#include "tst_preparation_progress.moc"
