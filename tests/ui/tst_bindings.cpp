/*
 * Checks that text boxes, a date box and a grid stay in step with a Dataset on a real database.
 * Fixture seeds two products, opens the dataset, binds the boxes and activates the window, because
 * the bindings react to focus. The tests that write type into a box, leave it or move the cursor,
 * and then read the column back with SQL, so the stored value is compared and not just what the
 * box shows.
 */
#include "core/ZelmarError.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"
#include "ui/DatasetGridView.h"
#include "ui/DateEdit.h"
#include "ui/FieldBinding.h"
#include "ui/InputRules.h"

#include <QLineEdit>
#include <QTableView>

using namespace zelmar;
using namespace zelmar::test;

class BindingsTest : public QObject {
    Q_OBJECT

private:
    struct Fixture {
        // Declared first because the dataset needs its connection; members are destroyed in
        // reverse, so the connection outlives the dataset and the window.
        TestApp app;
        QWidget window;
        QLineEdit* name = new QLineEdit(&window);
        QLineEdit* price = new QLineEdit(&window);
        DateEdit* expiry = new DateEdit(&window);
        QLineEdit* other = new QLineEdit(&window);
        Dataset products{app.connection(), "PRODUTOS"};

        Fixture()
        {
            app.exec("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR) VALUES (1, '000001', 'ARROZ', 1234.5)");
            app.exec("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR) VALUES (2, '000002', 'FEIJAO', 7)");
            // Sorting by CODIGO makes ARROZ the first row and so the current one, which the tests
            // rely on.
            products.setSort({"CODIGO"});
            products.open();
            new FieldBinding(products, "NOME", name);
            new FieldBinding(products, "VALOR", price, "##,##0.00");
            new FieldBinding(products, "VALIDADE", expiry);
            applyInputRules(name, {.upperCase = true});
            applyInputRules(price, {.dotToComma = true});
            QVERIFY(showActive(window));
        }
        // Types into a box and leaves it, which hands the text to its column.
        void typeAndLeave(QLineEdit* edit, const QString& text)
        {
            typeInto(edit, text);
            // Any other focusable box would do; losing the focus is what counts.
            other->setFocus();
        }
    };

private slots:
    void showsTheCurrentRowWithItsPattern()
    {
        Fixture f;
        QCOMPARE(f.name->text(), QString("ARROZ"));
        QCOMPARE(f.price->text(), QString("1.234,50"));
        f.price->setFocus(); // editing shows the plain number
        QCOMPARE(f.price->text(), QString("1234,5"));
        f.other->setFocus();
        f.products.next();
        QCOMPARE(f.name->text(), QString("FEIJAO"));
        QCOMPARE(f.price->text(), QString("7,00"));
    }

    void patternForEditingToo()
    {
        Fixture f;
        auto* cost = new QLineEdit(&f.window);
        // With DisplayAndEdit the pattern stays while the box has the focus: 1234.5 shows as
        // 1234,50 both times, where the price box would change to 1234,5. This pattern has no
        // thousands separator.
        new FieldBinding(f.products, "VALOR", cost, "0.00", FieldBinding::PatternUse::DisplayAndEdit);
        QCOMPARE(cost->text(), QString("1234,50"));
        cost->setFocus();
        QCOMPARE(cost->text(), QString("1234,50"));
        cost->selectAll();
        QTest::keyClicks(cost, "2,5");
        f.other->setFocus();
        f.products.post();
        QCOMPARE(f.app.scalar("SELECT VALOR FROM PRODUTOS WHERE ID = 1").toDouble(), 2.5);
        QCOMPARE(cost->text(), QString("2,50"));
    }

    void typedTextReachesTheDatabaseOnPost()
    {
        Fixture f;
        f.typeAndLeave(f.name, "arroz integral");
        // The dot is typed as a comma by the price box's input rule, so 2.5 is read as two and a
        // half.
        f.typeAndLeave(f.price, "2.5");
        QCOMPARE(f.products.state(), DatasetState::Edit);
        f.products.post();
        QCOMPARE(f.app.scalar("SELECT NOME FROM PRODUTOS WHERE ID = 1").toString(), QString("ARROZ INTEGRAL"));
        QCOMPARE(f.app.scalar("SELECT VALOR FROM PRODUTOS WHERE ID = 1").toDouble(), 2.5);
    }

    void pendingTextIsPostedWhenTheCursorMoves()
    {
        Fixture f;
        f.name->setFocus();
        // The cursor stands after the loaded text and nothing is selected, so X is appended to
        // ARROZ.
        typeOnFocus("X"); // still in the box
        // The focus never leaves the box, so moving the cursor has to collect the text and post it
        // to the old row before going on.
        f.products.next();
        QCOMPARE(f.app.scalar("SELECT NOME FROM PRODUTOS WHERE ID = 1").toString(), QString("ARROZX"));
    }

    void numberBoxes_data()
    {
        QTest::addColumn<QString>("typed");
        // NaN can mark refusal because no typed text is expected to store it; it equals nothing,
        // itself included, so the test asks qIsNaN.
        QTest::addColumn<double>("stored"); // NaN: refused, the row keeps its value
        QTest::newRow("comma") << "1,5" << 1.5;
        QTest::newRow("dot becomes comma") << "1.5" << 1.5;
        QTest::newRow("letters") << "abc" << qQNaN();
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("negative") << "-3" << -3.0;
    }

    void numberBoxes()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        Fixture f;
        f.price->setFocus();
        f.price->clear();
        // clear() does not emit textEdited, so it is sent by hand. Without it the empty case,
        // which types no keys, would not count as an edit.
        emit f.price->textEdited(QString());
        typeOnFocus(typed);
        const double before = f.app.scalar("SELECT VALOR FROM PRODUTOS WHERE ID = 1").toDouble();
        if (qIsNaN(stored)) {
            // The focus is still in the box here, so post() itself has to take the text and refuse
            // it. For abc the column keeps 1234.5.
            QVERIFY_THROWS_EXCEPTION(ZelmarError, f.products.post());
            QCOMPARE(f.app.scalar("SELECT VALOR FROM PRODUTOS WHERE ID = 1").toDouble(), before);
            return;
        }
        f.other->setFocus();
        f.products.post();
        QCOMPARE(f.app.scalar("SELECT VALOR FROM PRODUTOS WHERE ID = 1").toDouble(), stored);
    }

    void dateBoxes()
    {
        Fixture f;
        f.expiry->setFocus();
        // Typing has to start at the first position: 050312 then fills day 05, month 03 and year
        // 12, which is stored as 5 March 2012.
        f.expiry->home(false);
        typeOnFocus("050312");
        f.other->setFocus();
        f.products.post();
        QCOMPARE(f.app.scalar("SELECT VALIDADE FROM PRODUTOS WHERE ID = 1").toDate(), QDate(2012, 3, 5));
        QCOMPARE(f.expiry->text(), QString("05/03/12"));

        f.expiry->setFocus();
        f.expiry->home(false);
        // 31 February does not exist, so the date is refused at post() and not while it is typed.
        typeOnFocus("310212");
        QVERIFY_THROWS_EXCEPTION(ZelmarError, f.products.post());
    }

    void gridFollowsAndMovesTheCursor()
    {
        Fixture f;
        DatasetGridView grid(&f.window);
        auto* model = bindGrid(&grid, f.products, {{"CODIGO", "Codigo", 60}, {"VALOR", "Valor", 80, "##,##0.00"}});
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->displayText(0, 1), QString("1.234,50"));
        QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Codigo"));
        f.products.last();
        // The link is checked both ways: the dataset's move selects the grid row, then the grid's
        // move changes the dataset's row.
        QCOMPARE(grid.currentIndex().row(), 1);
        grid.setCurrentIndex(model->index(0, 0));
        QCOMPARE(f.products.text("CODIGO"), QString("000001"));
        f.products.append();
        // An appended row shows in the grid before it is posted, and cancelling takes it out
        // again: 2, 3, 2.
        QCOMPARE(model->rowCount(), 3);
        f.products.cancel();
        QCOMPARE(model->rowCount(), 2);
    }

    void enterMovesTheFocus()
    {
        Fixture f;
        moveOnEnter(f.name, f.price);
        f.name->setFocus();
        pressEnterOnFocus();
        QVERIFY(f.price->hasFocus());
    }
};

ZELMAR_TEST_MAIN(BindingsTest)
#include "tst_bindings.moc"
