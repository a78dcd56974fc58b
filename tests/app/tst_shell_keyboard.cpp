/*
 * Sends real key events to whichever widget holds the focus, in the connection failure window and
 * the main window. Each test shows its window with showActive first, because key presses go
 * through QApplication's focus widget. The Enter tests also check which button has the focus
 * before pressing, so a wrong starting focus fails there and not later as a puzzling result.
 */
#include "MainWindowFixtures.h"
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
        // This address adds the PanelRede instructions to the window, yet the focus must still
        // start on BitBtnConectar as in the plain row.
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
        // The dialog result and the aborted flag are separate values, so both are checked.
        QVERIFY(!window.aborted());
    }

    // The operator starts on the first picture button; Tab moves along them and Enter runs the focused one, as
    // Space does.
    void enterPressesTheFocusedPictureButton_data()
    {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("opened");
        QTest::newRow("Produtos") << 0 << "AdvGlowButton1" << "TFormProd";
        QTest::newRow("Movimento Estoque") << 1 << "AdvGlowButton2" << "TFormMovEst2";
    }

    void enterPressesTheFocusedPictureButton()
    {
        QFETCH(int, tabs);
        QFETCH(QString, button);
        QFETCH(QString, opened);
        TestApp app;
        auto form = logIn(app, "TESSINA");
        QVERIFY(showActive(*form));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("AdvGlowButton1"));
        // With tabs 0 the loop is skipped and the focus stays on AdvGlowButton1; with 1, a single
        // Tab must reach AdvGlowButton2.
        for (int i = 0; i < tabs; ++i)
            pressKeyOnFocus(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), button);
        pressEnterOnFocus();
        QCOMPARE(windowsShown(app, opened), 1);
    }

    void escapeInTheFailureWindowNeitherAbortsNorConnects()
    {
        TFormErro window("REDE");
        QVERIFY(showActive(window));
        pressKeyOnFocus(Qt::Key_Escape);
        // Accepting through Conectar hides the window, so a window still visible has not taken
        // that way out.
        QVERIFY(window.isVisible());
    }
};

ZELMAR_TEST_MAIN(ShellKeyboardTest)
#include "tst_shell_keyboard.moc"
