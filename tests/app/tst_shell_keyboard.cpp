#include "app/UnitErro.h"
#include "app/UnitSetupRede.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>

using namespace zelmar;
using namespace zelmar::test;

// The shell's windows as an operator works them with the keyboard.
class ShellKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void failureWindowConnectsOnEnter_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("an address") << "10.0.0.9";
        QTest::newRow("the set-up panel covers Abortar") << "REDE";
    }

    void failureWindowConnectsOnEnter()
    {
        QFETCH(QString, address);
        TFormErro window(address);
        QVERIFY(showActive(window));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("BitBtnConectar"));
        pressEnterOnFocus();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.aborted());
    }

    void escapeInTheFailureWindowNeitherAbortsNorConnects()
    {
        TFormErro window("REDE");
        QVERIFY(showActive(window));
        pressKeyOnFocus(Qt::Key_Escape);
        QVERIFY(window.isVisible());
    }
};

ZELMAR_TEST_MAIN(ShellKeyboardTest)
#include "tst_shell_keyboard.moc"
