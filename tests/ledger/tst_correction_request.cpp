/*
 * Pins when a ledger correction counts as requested: as soon as one of four quantities, the entry
 * and exit before and those typed, is not zero. Each table row feeds one combination to
 * correctionRequested(), with no database involved.
 */
#include "ledger/LedgerCorrection.h"
#include "support/TestMain.h"

using namespace zelmar;

class CorrectionRequestTest : public QObject {
    Q_OBJECT

private slots:
    void aCorrectionMustTouchAQuantity_data()
    {
        QTest::addColumn<double>("entryBefore");
        QTest::addColumn<double>("exitBefore");
        QTest::addColumn<double>("entry");
        QTest::addColumn<double>("exit");
        QTest::addColumn<bool>("requested");
        QTest::newRow("nothing before, nothing typed") << 0.0 << 0.0 << 0.0 << 0.0 << false;
        QTest::newRow("an entry typed") << 0.0 << 0.0 << 3.0 << 0.0 << true;
        QTest::newRow("an exit typed") << 0.0 << 0.0 << 0.0 << 2.5 << true;
        // The typed values are all 0, as in the first row; only the 4 that stood before makes this
        // a request.
        QTest::newRow("an entry put to 0") << 4.0 << 0.0 << 0.0 << 0.0 << true;
        // Exit 1 before and 1 after: a quantity left unchanged still counts, so the function must
        // not compare old with new.
        QTest::newRow("an exit kept") << 0.0 << 1.0 << 0.0 << 1.0 << true;
    }
    void aCorrectionMustTouchAQuantity()
    {
        QFETCH(double, entryBefore);
        QFETCH(double, exitBefore);
        QFETCH(double, entry);
        QFETCH(double, exit);
        QFETCH(bool, requested);
        QCOMPARE(
            correctionRequested({.entryBefore = entryBefore, .exitBefore = exitBefore, .entry = entry, .exit = exit}),
            requested);
    }
};

ZELMAR_TEST_MAIN(CorrectionRequestTest)
#include "tst_correction_request.moc"
