#include "MainWindowFixtures.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>

using namespace zelmar;
using namespace zelmar::test;

// Whichever way a window closes, even by itself once its report is out, the operator types on in the main window.
class MainWindowAfterCloseTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowHasTheKeyboardAgain_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("closesItself");
        QTest::addColumn<QStringList>("typed"); // before each Enter, over what the box shows
        QTest::newRow("general list") << "&G-Listagem Geral dos Produtos" << true << QStringList{};
        QTest::newRow("minimum stock") << "&P-Estoque Minimo" << true << QStringList{};
        QTest::newRow("exit listing") << "&L-Relatorio de Saida" << true << QStringList{"0", "010326", "310326"};
        QTest::newRow("large labels") << "&H-Etiquetas Cod Barra (Grandes)" << true << QStringList{};
        QTest::newRow("small labels") << "&Z-Etiquetas Cod Barra (Pequenas)" << true << QStringList{};
        QTest::newRow("monthly balance, left by Esc") << "&B-Balancete mensal p/mês" << false << QStringList{};
    }

    void mainWindowHasTheKeyboardAgain()
    {
        QFETCH(QString, command);
        QFETCH(bool, closesItself);
        QFETCH(QStringList, typed);
        TestApp app;
        app.exec("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTOQUE, MINIMO) VALUES (1, '000001', 'PARAFUSO', 1, 5)");
        auto form = logIn(app, "TESSINA");
        QVERIFY(showActive(*form));
        bool closed = false;
        app.dialogs.onWindow([&](QDialog& window) {
            QVERIFY(showActive(window));
            // Enter from box to box and on the print button, whose preview the scripted dialogs close; or Esc.
            for (int key = 0; key < 8 && window.isVisible(); ++key) {
                if (key < typed.size()) {
                    pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
                    typeOnFocus(typed.at(key));
                }
                pressKeyOnFocus(closesItself ? Qt::Key_Return : Qt::Key_Escape);
            }
            closed = !window.isVisible();
        });
        choose(*form, command);
        QVERIFY(closed);
        QCOMPARE(app.dialogs.errors(), QStringList());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused && form->isAncestorOf(focused));
    }
};

ZELMAR_TEST_MAIN(MainWindowAfterCloseTest)
#include "tst_mainwindow_after_close.moc"
