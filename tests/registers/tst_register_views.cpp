/*
 * Drives the product, client and group registers and the product search against a test database,
 * and checks what their lists show after a change. The three register tests share one plan: load
 * codes with gaps, open the window, add one more row straight to the table, then insert, edit or
 * delete through the window and compare codes, names and cursor. As the late row arrives after the
 * window has opened, a list that was read again would show it and fail the comparison. The helpers
 * find widgets by name, so these names tie the tests to the windows.
 */
#include "ProductRegisterForm.h"
#include "registers/UnitLcProd.h"
#include "registers/UnitTipos.h"
#include "support/PartyRegisters.h"
#include "support/ProductRows.h"
#include "support/TestMain.h"

#include <QTableView>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Takes the texts from the model, not from the painted cells, so rows scrolled out of sight are
// included and the result follows the order of the list.
QStringList gridColumn(const QWidget& window, int column)
{
    auto* grid = box<QTableView>(window, "DBGrid1");
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        values << grid->model()->index(row, column).data().toString();
    return values;
}

// Counts from 0, and gives -1 when the grid has no current row.
int gridCursor(const QWidget& window) { return box<QTableView>(window, "DBGrid1")->currentIndex().row(); }

// The codes a register steps through from its first row to its last.
QStringList steppedCodes(QWidget& window, int count)
{
    // Going to the first row makes the result independent of where the cursor was. That row is the
    // first of the count, so count - 1 presses follow; a count above the list's length presses on
    // at the last row.
    click(window, "BitBtnPrimeiro");
    QStringList codes{boxText(window, "Edit1")};
    for (int i = 1; i < count; ++i) {
        click(window, "BitBtnProximo");
        codes << boxText(window, "Edit1");
    }
    return codes;
}

// Shared by the _data slots of the three register tests. Qt Test runs a test once for each of
// these rows, and QFETCH finds the word by the column name "change".
void addChange()
{
    QTest::addColumn<QString>("change"); // insert, edit or delete
    QTest::newRow("insert") << "insert";
    QTest::newRow("edit") << "edit";
    QTest::newRow("delete") << "delete";
}

} // namespace

// Saving, inserting and deleting through a window put the row in its place in the list the window holds:
// the order, the cursor and the filter stay right, and the rest of the list is not read again (a row another
// statement added meanwhile is not listed).
class RegisterViewsTest : public QObject {
    Q_OBJECT

private slots:
    void productRegisterKeepsItsList_data() { addChange(); }
    void productRegisterKeepsItsList()
    {
        QFETCH(QString, change);
        TestApp app;
        // The gaps at 3 and 5 matter: 3 is for the row added elsewhere and 5 for the one inserted
        // through the window, so both belong inside the list and not at its end.
        for (const char* code : {"000002", "000004", "000006"})
            addProduct(app, {{"CODIGO", code}, {"NOME", QString("P") + code}, {"ESTGERAL", 1.0}});
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        // Has to come after the window is shown. None of the expected lists below has 000003,
        // which is how a full read of the table would be noticed.
        addProduct(app, {{"CODIGO", "000003"}, {"NOME", "ELSEWHERE"}, {"ESTGERAL", 1.0}});

        QStringList codes;
        QStringList names;
        int cursor = 0;
        if (change == "insert") {
            // The answer and the handler for the initial stock window are set up before the steps
            // that can open a dialog, because a modal dialog would hold up the lines that follow.
            app.dialogs.answerYes();
            form.enterCode("5");
            form.type("DBEdit2", "cinco");
            app.dialogs.onWindow([](QDialog& initialStock) {
                box(initialStock, "Edit1")->setText("1");
                click(initialStock, "BitBtn1");
            });
            form.click("BitBtn1");
            // 000005 goes between 000004 and 000006, which is row 2 counted from 0. The name typed
            // in small letters is expected back in capitals.
            codes = {"000002", "000004", "000005", "000006"};
            names = {"P000002", "P000004", "CINCO", "P000006"};
            cursor = 2;
        } else if (change == "edit") {
            form.enterCode("4");
            form.type("DBEdit2", "quatro");
            form.click("BitBtn1");
            codes = {"000002", "000004", "000006"};
            names = {"P000002", "QUATRO", "P000006"};
            cursor = 1;
        } else {
            form.enterCode("4");
            app.dialogs.answerYes();
            form.click("SpeedButton3");
            codes = {"000002", "000006"};
            names = {"P000002", "P000006"};
            // The row after the deleted one takes its place: 000004 was row 1, and row 1 is now
            // 000006.
            cursor = 1;
        }
        QCOMPARE(gridColumn(*form.window, 0), codes);
        QCOMPARE(gridColumn(*form.window, 1), names);
        QCOMPARE(gridCursor(*form.window), cursor);
        QCOMPARE(form.code()->text(), codes[cursor]);
        // Reads the name from the table as well, so a grid that changed without the row being
        // saved does not pass.
        QCOMPARE(productColumn(app, codes[cursor], "NOME").toString(), names[cursor]);
        // The count is padded with zeros to three digits: four codes give "004".
        QCOMPARE(form.label("LabelCount"), QString("%1").arg(codes.size(), 3, 10, QChar('0')));
    }

    // The search finds what the register's list has not got yet: the list is read again for it.
    void productRegisterReadsAgainForAProductMadeElsewhere()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000002"}, {"NOME", "MESA"}});
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        addProduct(app, {{"CODIGO", "000003"}, {"NOME", "CADEIRA"}});
        // Plays the operator at the search: "cad" fits CADEIRA and not MESA, so accepting hands
        // the register 000003, a code its own list does not hold yet.
        app.dialogs.onWindow([](QDialog& search) {
            typeInto(search, "Edit1", "cad");
            click(search, "BitBtn1");
            search.accept();
        });
        form.click("SpeedButton4");
        QCOMPARE(gridColumn(*form.window, 0), (QStringList{"000002", "000003"}));
        QCOMPARE(form.code()->text(), "000003");
        QCOMPARE(gridCursor(*form.window), 1);
    }

    void clientRegisterKeepsItsOrder_data() { addChange(); }
    void clientRegisterKeepsItsOrder()
    {
        QFETCH(QString, change);
        TestApp app;
        for (int code : {2, 4, 6})
            addParty(app, Party::Client, code, "C" + QString::number(code));
        TFormCliente window(app.context);
        QVERIFY(showActive(window));
        // Client 3 sorts between 2 and 4, so if the list were read again the stepping at the end
        // would meet an extra 000003.
        addParty(app, Party::Client, 3, "ELSEWHERE");

        QStringList codes;
        QString shown; // the name under the cursor afterwards
        if (change == "insert") {
            app.dialogs.answerYes();
            leaveCodeBoxWith(window, "5");
            typeInto(window, "DBEdit1", "cinco");
            click(window, "BitBtnConfirma");
            codes = {"000002", "000004", "000005", "000006"};
            shown = "CINCO";
        } else if (change == "edit") {
            leaveCodeBoxWith(window, "4");
            typeInto(window, "DBEdit1", "quatro");
            click(window, "BitBtnConfirma");
            codes = {"000002", "000004", "000006"};
            shown = "QUATRO";
        } else {
            leaveCodeBoxWith(window, "4");
            app.dialogs.answerYes();
            click(window, "BitBtnExcluir");
            codes = {"000002", "000006"};
            shown = "C6";
            // Checked before any stepping: the delete itself must leave the window on the client
            // that followed number 4.
            QCOMPARE(boxText(window, "Edit1"), "000006");
        }
        // Must run before steppedCodes, which moves the window away from the row the change left
        // it on.
        QCOMPARE(boxText(window, "DBEdit1"), shown);
        if (change != "delete") // the count is shown again on confirming
            QCOMPARE(box<QLabel>(window, "LabelQuant")->text(), "Quant Clientes.: " + QString::number(codes.size()));
        // Asks for one code more than there are rows, so the last press has to stay on the last
        // row. After the insert the codes are 2, 4, 5, 6 and 6 again.
        QCOMPARE(steppedCodes(window, int(codes.size()) + 1), codes + QStringList{codes.last()});
    }

    void groupRegisterKeepsItsGrid_data() { addChange(); }
    void groupRegisterKeepsItsGrid()
    {
        QFETCH(QString, change);
        TestApp app;
        int id = 100000;
        // The IDs count up from 100001, apart from the codes. The counter is captured by
        // reference, so the group added after the window opens gets 100004 and does not clash.
        const auto addGroup = [&](int code, const QString& name) {
            app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (:ID, :C, :N)", {{"ID", ++id}, {"C", code}, {"N", name}});
        };
        for (int code : {2, 4, 6})
            addGroup(code, "G" + QString::number(code));
        TFormTipos window(app.context);
        QVERIFY(showActive(window));
        // Code 9 lies above the listed codes and above the inserted 5, so it also decides which
        // new code is offered at the end.
        addGroup(9, "ELSEWHERE");

        QStringList codes;
        QStringList names;
        int cursor = 0;
        if (change == "delete") {
            // The delete works on the row chosen in the grid; row 1 is code 4.
            clickCell(box<QTableView>(window, "DBGrid1"), 1);
            app.dialogs.answerYes();
            click(window, "BitBtnExcluir");
            codes = {"2", "6"};
            names = {"G2", "G6"};
            cursor = 1;
        } else {
            const bool insert = change == "insert";
            // This path goes by keyboard: the keys go to whichever widget has the focus, so code,
            // Enter, name, Enter and Space must keep this order.
            typeInto(window, "Edit1", insert ? "5" : "4");
            pressEnterOnFocus();
            typeInto(window, "Edit2", insert ? "cinco" : "quatro");
            pressEnterOnFocus();
            pressKeyOnFocus(Qt::Key_Space); // Enter led to "Confirme"
            codes = insert ? QStringList{"2", "4", "5", "6"} : QStringList{"2", "4", "6"};
            names = insert ? QStringList{"G2", "G4", "CINCO", "G6"} : QStringList{"G2", "QUATRO", "G6"};
            cursor = insert ? 2 : 1;
        }
        QCOMPARE(gridColumn(window, 0), codes);
        QCOMPARE(gridColumn(window, 1), names);
        QCOMPARE(gridCursor(window), cursor);
        // A new code is the table's next, the other workstation's row counted.
        click(window, "BitBtnNovo");
        // The grid ends at 6 but the table holds 9, so the next code is 10, shown with six digits.
        // Counting on from the grid would give 7.
        QCOMPARE(boxText(window, "Edit1"), "000010");
        // Asking the table for the next code must not bring group 9 into the grid.
        QCOMPARE(gridColumn(window, 0), codes);
    }

    // Filtering the name-sorted list again keeps it in name order and the cursor on its product while that
    // product still passes; a blank filter lists every product with a name.
    void productSearchFiltersKeepOrderAndCursor()
    {
        TestApp app;
        // Three names start with MESA and their code order differs from their name order; 000004
        // has a null name, to be left out by the blank filter.
        const QList<std::pair<QString, QVariant>> products{{"000001", "MESA GRANDE"}, {"000002", "CADEIRA"},
                                                           {"000003", "MESA PEQUENA"}, {"000004", QVariant()},
                                                           {"000005", "MESA"},         {"000006", "BANCO"}};
        for (const auto& [code, name] : products)
            addProduct(app, {{"CODIGO", code}, {"NOME", name}});
        TFormLcPro search(app.context);
        QVERIFY(showActive(search));
        QLineEdit* name = box(search, "Edit1");
        const auto filterBy = [&](const QString& typed) {
            typeInto(name, typed);
            click(search, "BitBtn1");
        };
        filterBy("mesa");
        QCOMPARE(gridColumn(search, 0), (QStringList{"000005", "000001", "000003"}));
        // Puts the cursor on 000001, which passes the next two filters and so has to keep it.
        clickCell(box<QTableView>(search, "DBGrid1"), 1);
        QCOMPARE(box<QLabel>(search, "Label2")->text(), "000001 - MESA GRANDE");
        filterBy("mesa g");
        QCOMPARE(gridColumn(search, 0), QStringList{"000001"});
        QCOMPARE(gridCursor(search), 0);
        filterBy(" ");
        // By name this is BANCO, CADEIRA, MESA, MESA GRANDE, MESA PEQUENA, so 000001 moves from
        // row 0 to row 3 and the cursor must move with it.
        QCOMPARE(gridColumn(search, 0), (QStringList{"000006", "000002", "000005", "000001", "000003"}));
        QCOMPARE(gridCursor(search), 3);
        QCOMPARE(box<QLabel>(search, "Label2")->text(), "000001 - MESA GRANDE");
        filterBy("cadeira");
        // 000001 does not pass this filter, so the cursor and the label have to go over to the one
        // product left.
        QCOMPARE(gridColumn(search, 0), QStringList{"000002"});
        QCOMPARE(box<QLabel>(search, "Label2")->text(), "000002 - CADEIRA");
    }
};

ZELMAR_TEST_MAIN(RegisterViewsTest)
#include "tst_register_views.moc"
