/*
 * Operates three registers by keyboard alone, sending every key to whichever widget has the focus,
 * so the order in which Enter moves on is tested along with the saving. Two tests type a whole
 * record and read it back from the database; the third checks that Escape neither closes the
 * window nor loses text. The last two run over several register classes, passed as factories in a
 * data column.
 */
#include "registers/UnitCCustos.h"
#include "registers/UnitEmpresa.h"
#include "registers/UnitTipos.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>

#include <functional>
#include <memory>

using namespace zelmar;
using namespace zelmar::test;

namespace {
using MakeRegister = std::function<std::unique_ptr<QDialog>(AppContext&)>;

// Gives registers of different classes one common factory type, so that a data row can carry them.
// The window is built only when the test calls the factory with its own context.
template <class Register>
MakeRegister make()
{
    return [](AppContext& context) { return std::make_unique<Register>(context); };
}

} // namespace
// Needed for addColumn and QFETCH to carry the type. The macro specialises a Qt template and has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(MakeRegister)

// The registers as an operator types them: every key goes to the widget that has the focus.
class RegisterKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void companyIsTypedWithEnterAlone()
    {
        TestApp app;
        TFormEmpresa window(app.context);
        QVERIFY(showActive(window));
        QCOMPARE(focusedName(), QString("DBEdit5")); // the first box that takes typing, not "Retornar"
        typeOnFocus("12.345.678/0001-90");
        pressEnterOnFocus();
        // Typed in small letters and stored in capitals, as the check at the end shows.
        typeOnFocus("isento");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("BitBtnRetornar"));
        // Enter on this button both saves the company and closes the window; no separate
        // confirmation is involved.
        pressEnterOnFocus();
        QVERIFY(!window.isVisible());
        QCOMPARE(app.scalar("SELECT CNPJ FROM EMPRESA").toString(), QString("12.345.678/0001-90"));
        QCOMPARE(app.scalar("SELECT IESTADUAL FROM EMPRESA").toString(), QString("ISENTO"));
    }

    void codeAndNameAreTypedWithEnterAlone_data()
    {
        QTest::addColumn<MakeRegister>("makeRegister");
        QTest::addColumn<QString>("sql");
        QTest::newRow("groups") << make<TFormTipos>() << "SELECT NOME FROM TIPOS WHERE CODIGO = 77";
        QTest::newRow("cost centres") << make<TFormCCustos>() << "SELECT GENERO FROM GENERO WHERE CODIGO = 77";
    }

    void codeAndNameAreTypedWithEnterAlone()
    {
        QFETCH(MakeRegister, makeRegister);
        QFETCH(QString, sql);
        TestApp app;
        // Declared after app, so the window is destroyed before the context it was built on.
        const std::unique_ptr<QDialog> window = makeRegister(app.context);
        QVERIFY(showActive(*window));
        QCOMPARE(focusedName(), QString("Edit1"));
        pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier); // the code shown is typed over
        typeOnFocus("77");
        pressEnterOnFocus();
        typeOnFocus("ferragens");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("BitBtnConfirme"));
        pressEnterOnFocus(); // the focused button acts
        QCOMPARE(app.scalar(sql).toString(), QString("FERRAGENS"));
        // Unlike the company window, these registers stay open after saving.
        QVERIFY(window->isVisible());
    }

    void escapeKeepsTheRegisterAndItsTyping_data()
    {
        QTest::addColumn<MakeRegister>("makeRegister");
        QTest::newRow("company") << make<TFormEmpresa>();
        QTest::newRow("groups") << make<TFormTipos>();
        QTest::newRow("cost centres") << make<TFormCCustos>();
    }

    void escapeKeepsTheRegisterAndItsTyping()
    {
        QFETCH(MakeRegister, makeRegister);
        TestApp app;
        const std::unique_ptr<QDialog> window = makeRegister(app.context);
        QVERIFY(showActive(*window));
        // Which box has the focus first differs between the registers, so it is taken from the
        // application; the check below stops the test if it is no line edit.
        auto* typedIn = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(typedIn);
        typeOnFocus("123");
        // Read back instead of assumed to be 123, because a box may already hold text, such as the
        // code shown in Edit1.
        const QString typed = typedIn->text();
        pressKeyOnFocus(Qt::Key_Escape);
        QVERIFY(window->isVisible());
        QCOMPARE(QApplication::focusWidget(), typedIn);
        QCOMPARE(typedIn->text(), typed);
    }
};

ZELMAR_TEST_MAIN(RegisterKeyboardTest)
#include "tst_register_keyboard.moc"
