/*
 * Chooses each label command in the main window as the operator OPER and checks which window
 * opens, its title and the product code it starts with. The command's caption, the window class
 * and the title come from the data rows, and every row starts with a fresh TestApp.
 */
#include "app/MainWindowFixtures.h"
#include "labels/LabelFixtures.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace zelmar;
using namespace zelmar::test;

// The label windows open from the main window for any operator: they have no gate.
class LabelCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowOpensTheLabelWindows_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("title");
        QTest::newRow("large") << "&H-Etiquetas Cod Barra (Grandes)" << "TFormEtiqueta" << "Etiquetas Codigo de Barra";
        QTest::newRow("simple") << "&Z-Etiquetas Cod Barra (Pequenas)" << "TFormEtiqsimples" << ".: Etiquetas Simples";
        QTest::newRow("thermal") << "I&-Etiqueta Argox" << "TFormEtiqueta2" << "Etiquetas Codigo de Barra / Impressora ARGOX";
    }
    void mainWindowOpensTheLabelWindows()
    {
        QFETCH(QString, caption);
        QFETCH(QString, windowClass);
        QFETCH(QString, title);
        TestApp app;
        addStaff(app);
        addLabelProducts(app, 2);
        auto form = logIn(app, QStringLiteral("OPER"));
        QString shownTitle;
        QString firstCode;
        // The handler must be in place before the command is chosen. It copies the title and code
        // into locals while the window exists, so they can be compared after it has closed.
        app.dialogs.onWindow([&](QDialog& window) {
            shownTitle = window.windowTitle();
            firstCode = boxText(window, QStringLiteral("Edit1"));
        });
        choose(*form, caption);
        QCOMPARE(windowsShown(app, windowClass), 1);
        QCOMPARE(shownTitle, title);
        QCOMPARE(firstCode, QStringLiteral("000011"));
        // No error and no message may appear, not even one that leaves the window open.
        QCOMPARE(app.dialogs.errors(), QStringList());
        QCOMPARE(app.dialogs.messages(), QStringList());
    }
};

ZELMAR_TEST_MAIN(LabelCommandsTest)
#include "tst_label_commands.moc"
