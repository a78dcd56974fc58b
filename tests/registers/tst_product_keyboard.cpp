/*
 * Types a product into the register with keys that go to the focused widget, so a box out of order
 * would get text meant for another. Both tests build their own database and window, queue the
 * answer to the create question and enter code 5. One then confirms and reads the stored row back;
 * the other presses Escape and looks at the screen alone.
 */
#include "ProductRegisterForm.h"
#include "support/ProductRows.h"
#include "support/TestMain.h"

#include <QApplication>

using namespace zelmar;
using namespace zelmar::test;

// The product register as an operator types it: every key goes to the widget with the focus.
class ProductKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void productIsTypedWithEnterAlone()
    {
        TestApp app;
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        QCOMPARE(focusedName(), QString("Edit1"));
        // Queued before Enter leaves the code box, since the question comes up inside that key
        // press.
        app.dialogs.answerYes(); // a code no product has: a new one
        typeOnFocus("5");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("DBEdit15"));
        typeOnFocus("ref-9");
        pressEnterOnFocus(); // to the group box
        pressEnterOnFocus(); // and on to the name
        QCOMPARE(focusedName(), QString("DBEdit2"));
        // Name, description, colour, NCM, unit, minimum, maximum, ICMS, IPI, place, series, brand, expiry,
        // size, cost, price, notes.
        const QStringList typed{"parafuso sextavado", "aco inox", "prata", "73181500", "pc", "1.5", "20", "1700",
                                "2,5", "a-001", "", "gerdau", "", "10", "1.25", "2,40", "caixa com 100"};
        // No box is named here, so the 17 texts have to follow the order of the boxes: one hop too
        // many or too few shifts the rest and the confirm button is missed. An empty entry types
        // nothing and passes its box with Enter.
        for (const QString& text : typed) {
            typeOnFocus(text);
            pressEnterOnFocus();
        }
        QCOMPARE(focusedName(), QString("BitBtn1"));
        // Registered before the Enter that opens the initial-stock window. A failed QCOMPARE in
        // here returns from the lambda alone, and the test goes on.
        app.dialogs.onWindow([](QDialog&) {
            QCOMPARE(QApplication::focusWidget()->objectName(), QString("Edit1"));
            pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
            typeOnFocus("12");
            pressEnterOnFocus();
            QCOMPARE(QApplication::focusWidget()->objectName(), QString("BitBtn1"));
            pressEnterOnFocus();
        });
        pressEnterOnFocus(); // "&Confirme" acts

        QCOMPARE(app.dialogs.errors(), QStringList());
        QCOMPARE(productColumn(app, "000005", "NOME").toString(), QString("PARAFUSO SEXTAVADO"));
        QCOMPARE(productColumn(app, "000005", "REFERENCIA").toString(), QString("REF-9"));
        QCOMPARE(productColumn(app, "000005", "UNIDADE").toString(), QString("PC"));
        QCOMPARE(productColumn(app, "000005", "MINIMO").toDouble(), 1.5);
        QCOMPARE(productColumn(app, "000005", "IPI").toDouble(), 2.5);
        QCOMPARE(productColumn(app, "000005", "CUSTO").toDouble(), 1.25);
        QCOMPARE(productColumn(app, "000005", "VALOR").toDouble(), 2.4);
        QCOMPARE(productColumn(app, "000005", "MEMO").toString(), QString("CAIXA COM 100"));
        // 12 was typed in the second window, so this shows that the handler ran and that its
        // quantity reached the product row.
        QCOMPARE(productColumn(app, "000005", "ESTGERAL").toDouble(), 12.0);
        QVERIFY(form.window->isVisible());
    }

    void escapeKeepsTheRegisterAndItsTyping()
    {
        TestApp app;
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        app.dialogs.answerYes();
        typeOnFocus("5");
        pressEnterOnFocus();
        typeOnFocus("ref-9");
        pressKeyOnFocus(Qt::Key_Escape);
        QVERIFY(form.window->isVisible());
        QCOMPARE(focusedName(), QString("DBEdit15"));
        QCOMPARE(form.edit("DBEdit15")->text(), QString("REF-9"));
    }
};

ZELMAR_TEST_MAIN(ProductKeyboardTest)
#include "tst_product_keyboard.moc"
