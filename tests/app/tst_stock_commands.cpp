/*
 * Chooses the stock movement and kit commands in the main window as different operators. An
 * operator with the right gets the window at once; one without it first meets the TFormAcessos
 * authorisation, which the test cancels, so the command must open nothing.
 */
#include "app/MainWindowFixtures.h"
#include "support/TestMain.h"

using namespace zelmar;
using namespace zelmar::test;

// The main window opens the kit and movement windows past their rights.
class StockCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void opensPastTheGate_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<bool>("opens");
        QTest::newRow("menu, own right") << "&A-Movimenta Estoque" << "TFormMovEst2" << "TESSINA" << true;
        // The same window is reached by a menu entry and by a button, and both must pass through
        // the same check.
        QTest::newRow("button, own right") << "Movimento Estoque" << "TFormMovEst2" << "TESSINA" << true;
        QTest::newRow("movement without right 2") << "Movimento Estoque" << "TFormMovEst2" << "BAL" << false;
        QTest::newRow("kits, own right") << "Composição de produtos" << "TFormKit" << "TESSINA" << true;
        QTest::newRow("kits without right 32") << "Composição de produtos" << "TFormKit" << "PROD" << false;
    }

    void opensPastTheGate()
    {
        QFETCH(QString, caption);
        QFETCH(QString, window);
        QFETCH(QString, operatorName);
        QFETCH(bool, opens);
        TestApp app;
        addStaff(app);
        auto form = logIn(app, operatorName);
        // Without the right the authorisation is asked for and cancelled.
        if (!opens)
            app.dialogs.onWindow([](QDialog& authorisation) { click(authorisation, "BitBtn2"); });
        choose(*form, caption);
        // Exactly one of the two windows appears: with the right, no authorisation and one target
        // window; without it, one authorisation and no target.
        QCOMPARE(windowsShown(app, "TFormAcessos"), opens ? 0 : 1);
        QCOMPARE(windowsShown(app, window), opens ? 1 : 0);
        // A cancelled authorisation is a normal outcome and must not raise an error box.
        QVERIFY(app.dialogs.errors().isEmpty());
    }
};

ZELMAR_TEST_MAIN(StockCommandsTest)
#include "tst_stock_commands.moc"
