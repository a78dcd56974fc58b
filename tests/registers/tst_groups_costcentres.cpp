/*
 * Runs the windows for product groups and cost centres through the same tests, since both are
 * driven as a CodeNameRegister with the same box and button names. The Register value in each data
 * row picks the window to open and, through tableOf, the table, name column and generator that the
 * helpers put into their SQL. A test adds its rows first, opens the window, acts on it by
 * keyboard, button or grid, and then compares boxes, grid and table. The differences between the
 * two, such as zero-padded codes and name widths, are held in the data rows.
 */
#include "registers/UnitCCustos.h"
#include "registers/UnitTipos.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QTableView>

#include <memory>

using namespace zelmar;
using namespace zelmar::test;

namespace {

enum class Register { Groups, CostCentres };

// Holds what differs between the two registers in SQL. These are identifiers, which cannot be
// bound as parameters, so they are put into the statement text, while codes and names are bound.
struct Table {
    QString name;
    QString nameField;
    QString generator;
};

Table tableOf(Register which)
{
    return which == Register::Groups ? Table{"TIPOS", "NOME", "TIPO"} : Table{"GENERO", "GENERO", "GENERO"};
}

// The caller owns the window. Tests declare it after the TestApp, so it is destroyed first, while
// the context it was given still exists.
std::unique_ptr<CodeNameRegister> openRegister(Register which, TestApp& app)
{
    if (which == Register::Groups)
        return std::make_unique<TFormTipos>(app.context);
    return std::make_unique<TFormCCustos>(app.context);
}

// Fixture rows take IDs far above what the generators hand out; a missing code is NULL.
void addRow(TestApp& app, Register which, std::optional<int> code, const QString& name)
{
    // Keeps counting for the whole run, so no ID repeats even across tests; the first row gets
    // 100001.
    static int id = 100000;
    const Table table = tableOf(which);
    app.exec(QString("INSERT INTO %1 (ID, CODIGO, %2) VALUES (:ID, :C, :N)").arg(table.name, table.nameField),
             {{"ID", ++id}, {"C", code ? QVariant(*code) : QVariant()}, {"N", name}});
}

int rows(TestApp& app, Register which) { return app.scalar("SELECT COUNT(*) FROM " + tableOf(which).name).toInt(); }

// The deletion test takes an invalid QVariant from here to mean that no row has this code.
QVariant nameOf(TestApp& app, Register which, int code)
{
    const Table table = tableOf(which);
    return app.scalar(QString("SELECT %1 FROM %2 WHERE CODIGO = :C").arg(table.nameField, table.name), {{"C", code}});
}

// Saves by keyboard alone. The key presses go to whichever widget has the focus, so the Space
// reaches the button only if both Enters moved on as expected; a broken focus order makes the
// tests using this fail.
void confirm(QWidget& window, const QString& code, const QString& name)
{
    typeInto(window, "Edit1", code);
    pressEnterOnFocus();
    typeInto(window, "Edit2", name);
    pressEnterOnFocus();
    pressKeyOnFocus(Qt::Key_Space); // Enter led to "Confirme"
}

} // namespace

// QFETCH and addColumn carry Register inside a QVariant, which needs this declaration. It has to
// stand outside any namespace and before the first use as a column type.
Q_DECLARE_METATYPE(Register)

class GroupsCostCentresTest : public QObject {
    Q_OBJECT

private slots:
    // Codes set by opening and by the next button are padded to six digits for groups and plain
    // for cost centres. The grid steps in the test show them plain for both.
    void codesShownByNavigationAndByTheGrid_data()
    {
        QTest::addColumn<Register>("which");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("afterNext");
        QTest::addColumn<QString>("nameTitle");
        QTest::newRow("groups") << Register::Groups << "000005" << "000012" << "NOME";
        QTest::newRow("cost centres") << Register::CostCentres << "5" << "12" << "Nomde do Centro de Custo";
    }
    void codesShownByNavigationAndByTheGrid()
    {
        QFETCH(Register, which);
        QFETCH(QString, opening);
        QFETCH(QString, afterNext);
        QFETCH(QString, nameTitle);
        TestApp app;
        // Added out of order so that opening on 5 and moving on to 12 proves numeric code order.
        // Insertion order would begin with 12, and so would text order.
        addRow(app, which, 12, "DOZE");
        addRow(app, which, 5, "CINCO");
        addRow(app, which, 30, "TRINTA");
        auto window = openRegister(which, app);
        QVERIFY(showActive(*window));
        QCOMPARE(boxText(*window, "Edit1"), opening);
        QCOMPARE(boxText(*window, "Edit2"), "CINCO");
        click(*window, "BitBtnProximo");
        QCOMPARE(boxText(*window, "Edit1"), afterNext);
        QCOMPARE(boxText(*window, "Edit2"), "DOZE");

        auto* grid = box<QTableView>(*window, "DBGrid1");
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), nameTitle);
        grid->setFocus();
        // One row down from 12 is 30, so the grid cursor must have followed the next button. Had
        // it stayed on the first row, this would show 12.
        pressKeyOnFocus(Qt::Key_Down);
        QCOMPARE(boxText(*window, "Edit1"), "30");
        QCOMPARE(boxText(*window, "Edit2"), "TRINTA");
        clickCell(grid, 0, 1);
        QCOMPARE(boxText(*window, "Edit1"), "5");
    }

    // The table starts with codes 5 and 9, so a rowCount of 2 means a rename and 3 means an added
    // row. The widths differ: 45 letters are cut to 40 for a group, 25 to 20 for a cost centre.
    void confirmRenamesOrAdds_data()
    {
        QTest::addColumn<Register>("which");
        QTest::addColumn<QString>("typedCode");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<int>("rowCount");
        QTest::newRow("group 000005 renamed") << Register::Groups << "000005" << 5 << "ferragens" << "FERRAGENS" << 2;
        QTest::newRow("group 7 added") << Register::Groups << "7" << 7 << "tintas" << "TINTAS" << 3;
        QTest::newRow("group name cut to 40") << Register::Groups << "7" << 7 << QString(45, 'x') << QString(40, 'X') << 3;
        QTest::newRow("cost centre 5 renamed") << Register::CostCentres << "5" << 5 << "cozinha" << "COZINHA" << 2;
        // The leading blank must not matter: " 7" is stored as code 7.
        QTest::newRow("cost centre 7 added") << Register::CostCentres << " 7" << 7 << "bar" << "BAR" << 3;
        QTest::newRow("cost centre name cut to 20") << Register::CostCentres << "7" << 7 << QString(25, 'x') << QString(20, 'X') << 3;
    }
    void confirmRenamesOrAdds()
    {
        QFETCH(Register, which);
        QFETCH(QString, typedCode);
        QFETCH(int, code);
        QFETCH(QString, typedName);
        QFETCH(QString, storedName);
        QFETCH(int, rowCount);
        TestApp app;
        addRow(app, which, 5, "ANTIGO");
        addRow(app, which, 9, "NOVE");
        // Read before the window acts, to show that a rename keeps the same row and does not
        // replace it by a new one.
        const QVariant idOfFive = app.scalar(QString("SELECT ID FROM %1 WHERE CODIGO = 5").arg(tableOf(which).name));
        auto window = openRegister(which, app);
        QVERIFY(showActive(*window));
        confirm(*window, typedCode, typedName);
        QCOMPARE(rows(app, which), rowCount);
        QCOMPARE(nameOf(app, which, code).toString(), storedName);
        const QVariant id = app.scalar(QString("SELECT ID FROM %1 WHERE CODIGO = :C").arg(tableOf(which).name), {{"C", code}});
        // GEN_ID with a step of 0 reads the generator without advancing it, so an added row must
        // carry the last value handed out. Fixture IDs lie far above that and cannot match by
        // accident.
        if (code == 5)
            QCOMPARE(id, idOfFive);
        else
            QCOMPARE(id, app.scalar(QString("SELECT GEN_ID(%1, 0) FROM GERAID").arg(tableOf(which).generator)));
        auto* grid = box<QTableView>(*window, "DBGrid1");
        QCOMPARE(grid->model()->rowCount(), rowCount);
        // An added 7 belongs between 5 and 9, so the last grid row is 9 in every case; a row
        // merely appended would show 7 here.
        QCOMPARE(grid->model()->index(rowCount - 1, 0).data().toString(), "9"); // still in code order
    }

    // A refused code leaves "0" in the box, except that "000000" stays as typed.
    void codeThatIsNotANumberSavesNothing_data()
    {
        QTest::addColumn<Register>("which");
        QTest::addColumn<QString>("typedCode");
        QTest::addColumn<QString>("codeAfter");
        QTest::newRow("group ABC") << Register::Groups << "ABC" << "0";
        QTest::newRow("group 0") << Register::Groups << "0" << "0";
        QTest::newRow("group 000000") << Register::Groups << "000000" << "000000";
        QTest::newRow("group empty") << Register::Groups << "" << "0";
        QTest::newRow("cost centre ABC") << Register::CostCentres << "ABC" << "0";
        QTest::newRow("cost centre 0") << Register::CostCentres << "0" << "0";
        // This is 2^32 + 1. Cut to 32 bits it would become 1, a usable code, and a row would be
        // added under a number nobody typed.
        QTest::newRow("cost centre beyond 32 bits") << Register::CostCentres << "4294967297" << "0";
    }
    void codeThatIsNotANumberSavesNothing()
    {
        QFETCH(Register, which);
        QFETCH(QString, typedCode);
        QFETCH(QString, codeAfter);
        TestApp app;
        addRow(app, which, 5, "CINCO");
        auto window = openRegister(which, app);
        QVERIFY(showActive(*window));
        confirm(*window, typedCode, "nome");
        QCOMPARE(boxText(*window, "Edit1"), codeAfter);
        // Together these show that the refused code neither added a row nor passed its name on to
        // the existing one.
        QCOMPARE(rows(app, which), 1);
        QCOMPARE(nameOf(app, which, 5).toString(), "CINCO");
    }

    void novoProposesTheNextCode_data()
    {
        QTest::addColumn<Register>("which");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("proposed");
        // The proposal is the highest code plus one: 9 gives 10. Neither the gap at 3 nor the last
        // row added, 2, decides it.
        QTest::newRow("groups after 1, 2, 9") << Register::Groups << QList<int>{9, 1, 2} << "000010";
        QTest::newRow("empty group table") << Register::Groups << QList<int>{} << "000001";
        // In these lists -1 stands for a row whose code is NULL. Such a row does not count towards
        // the highest code, so the proposal is 1, as for an empty table.
        QTest::newRow("groups without a code") << Register::Groups << QList<int>{-1} << "000001";
        QTest::newRow("cost centres after 1, 2, 9") << Register::CostCentres << QList<int>{9, 1, 2} << "10";
        QTest::newRow("empty cost-centre table") << Register::CostCentres << QList<int>{} << "1";
        QTest::newRow("cost centres without a code") << Register::CostCentres << QList<int>{-1} << "1";
    }
    void novoProposesTheNextCode()
    {
        QFETCH(Register, which);
        QFETCH(QList<int>, codes);
        QFETCH(QString, proposed);
        TestApp app;
        for (int code : codes)
            addRow(app, which, code < 0 ? std::nullopt : std::optional<int>(code), "X");
        auto window = openRegister(which, app);
        QVERIFY(showActive(*window));
        // Typed first so that the empty name box below shows that the button cleared it.
        typeInto(*window, "Edit2", "typed");
        click(*window, "BitBtnNovo");
        QCOMPARE(boxText(*window, "Edit1"), proposed);
        QCOMPARE(boxText(*window, "Edit2"), QString());
        QCOMPARE(QApplication::focusWidget(), box(*window, "Edit1"));
        // The button only proposes a code; no row is written until the entry is confirmed.
        QCOMPARE(rows(app, which), codes.size());
    }

    void excluirDeletesTheRowUnderTheGridCursor_data()
    {
        QTest::addColumn<Register>("which");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QList<int>>("left");
        QTest::newRow("group yes") << Register::Groups << true << QList<int>{5};
        QTest::newRow("group no") << Register::Groups << false << QList<int>{5, 8};
        QTest::newRow("cost centre yes") << Register::CostCentres << true << QList<int>{5};
        QTest::newRow("cost centre no") << Register::CostCentres << false << QList<int>{5, 8};
    }
    void excluirDeletesTheRowUnderTheGridCursor()
    {
        QFETCH(Register, which);
        QFETCH(bool, yes);
        QFETCH(QList<int>, left);
        TestApp app;
        addRow(app, which, 5, "CINCO");
        addRow(app, which, 8, "OITO");
        // A product that refers to class 8, the code about to be deleted. The deletion must
        // neither be stopped by it nor change it.
        app.exec("INSERT INTO PRODUTOS (ID, CODIGO, CLASSE) VALUES (1, '000001', '8')");
        auto window = openRegister(which, app);
        QVERIFY(showActive(*window));
        // Grid row 1 is code 8, while the window opened on 5. Deleting the opening row by mistake
        // would leave 8 instead of 5.
        clickCell(box<QTableView>(*window, "DBGrid1"), 1, 1);
        app.dialogs.questionAnswers.push_back(yes);
        click(*window, "BitBtnExcluir");
        QCOMPARE(app.dialogs.questions(), QStringList{"Deseja Excluir Este Registro ?"});
        QList<int> codes;
        for (int code : {5, 8})
            if (nameOf(app, which, code).isValid())
                codes << code;
        QCOMPARE(codes, left);
        QCOMPARE(app.scalar("SELECT CLASSE FROM PRODUTOS").toString(), "8");
    }

    void excluirOnAnEmptyTableWritesNothing()
    {
        TestApp app;
        TFormCCustos window(app.context);
        QVERIFY(showActive(window));
        // A yes is ready, so a declined question cannot be the reason that nothing is written.
        app.dialogs.answerYes();
        click(window, "BitBtnExcluir");
        QVERIFY(window.isVisible());
        QCOMPARE(app.dialogs.errors().size(), 1);
        QCOMPARE(rows(app, Register::CostCentres), 0);
    }
};

ZELMAR_TEST_MAIN(GroupsCostCentresTest)
#include "tst_groups_costcentres.moc"
