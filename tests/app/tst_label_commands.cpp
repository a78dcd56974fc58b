/*
 * Drives the label windows through the widgets an operator uses, with one data row per window. One
 * test logs in as OPER, picks a command by its caption and copies the title and first code out of
 * the window while it is open, to compare them after the command has returned. The other builds
 * each window straight from the test context, types into its first box and presses Esc. Every row
 * makes its own TestApp with two label products, so nothing carries over.
 */
#include "app/MainWindowFixtures.h"
#include "labels/UnitAjuEti1.h"
#include "labels/UnitAjuEti2.h"
#include "labels/UnitEtiqsimples.h"
#include "labels/UnitEtiqueta.h"
#include "labels/UnitEtiqueta2.h"
#include "support/ProductRows.h"
#include "support/TestMain.h"

#include <QFile>
#include <functional>
#include <memory>

#include <QtTest>

using namespace zelmar;
using namespace zelmar::test;

namespace {

using MakeWindow = std::function<std::unique_ptr<QDialog>(AppContext&)>;

template <class Window>
MakeWindow make()
{
    // Captures nothing and takes the context when called, because the data rows are built before
    // the test body has made its TestApp.
    return [](AppContext& context) { return std::make_unique<Window>(context); };
}

} // namespace

// Lets a MakeWindow travel through addColumn and QFETCH, which need a known meta-type. The macro
// specialises a Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(MakeWindow)

// The label windows open from the main window for any operator (they have no gate), and Esc presses their
// "Retornar".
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
        // Registered before choose(), since the window opens and is answered within that call.
        app.dialogs.onWindow([&](QDialog& window) {
            shownTitle = window.windowTitle();
            firstCode = boxText(window, QStringLiteral("Edit1"));
        });
        choose(*form, caption);
        QCOMPARE(windowsShown(app, windowClass), 1);
        QCOMPARE(shownTitle, title);
        QCOMPARE(firstCode, QStringLiteral("000011"));
        QCOMPARE(app.dialogs.errors(), QStringList());
        QCOMPARE(app.dialogs.messages(), QStringList());
    }

    void escapePressesReturn_data()
    {
        QTest::addColumn<MakeWindow>("makeWindow");
        QTest::newRow("large labels") << make<TFormEtiqueta>();
        QTest::newRow("simple labels") << make<TFormEtiqsimples>();
        QTest::newRow("thermal labels") << make<TFormEtiqueta2>();
        QTest::newRow("large sheet geometry") << make<TFormAjuEti1>();
        QTest::newRow("simple sheet geometry") << make<TFormAjuEti2>();
    }
    void escapePressesReturn()
    {
        QFETCH(MakeWindow, makeWindow);
        TestApp app;
        addLabelProducts(app, 2);
        const std::unique_ptr<QDialog> window = makeWindow(app.context);
        QVERIFY(showActive(*window));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit1"));
        // The box has been typed into when Esc comes, so the absent INI files below show that
        // leaving saved nothing.
        typeOnFocus(QStringLiteral("1"));
        pressKeyOnFocus(Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::Window), 0);
        QVERIFY(!QFile::exists(app.settings.filePath(QStringLiteral("etiqueta1.INI"))));
        QVERIFY(!QFile::exists(app.settings.filePath(QStringLiteral("etiqueta2.INI"))));
    }
};

ZELMAR_TEST_MAIN(LabelCommandsTest)
#include "tst_label_commands.moc"
