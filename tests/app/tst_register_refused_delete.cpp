// A delete the database refuses (a trigger here) is said with the database's reason and in a delete's words;
// the record stays in the database and on screen, nothing is logged, and once the cause is gone the same
// button deletes it.
#include "app/UnitManSen.h"
#include "registers/UnitCCustos.h"
#include "registers/UnitCliente.h"
#include "registers/UnitForne.h"
#include "registers/UnitForPro.h"
#include "registers/UnitProd.h"
#include "registers/UnitTipos.h"
#include "support/ProductRows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QLabel>
#include <QTableView>

#include <functional>
#include <map>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// One window's delete described as data, so that a single test body can run it for every window in
// the map. The table name goes into the trigger that refuses the delete, and countSql must give 1
// before the deletion succeeds and 0 after it.
struct DeleteCase {
    QString table;
    // Stores the record where the case needs one and only then makes the window, so that the
    // window finds it. The operator case adds nothing and deletes the TESSINA row that is already
    // there.
    std::function<std::unique_ptr<QWidget>(TestApp&)> open;
    QString button;
    QString countSql;   // how many rows the delete is meant to take
    // Left empty for the supplier link, where the test then skips the check of the box.
    QString shownBox;   // the box that shows the record on screen
    QString shownText;  // what it shows
    // Given without its line break; the test adds one to be sure that the first line ends there.
    QString notDeleted; // the first line of what is said
};

// The key doubles as the name of the test row. The map is built once and lives until the program
// ends, so references into it stay valid.
const std::map<QString, DeleteCase>& deletes()
{
    static const std::map<QString, DeleteCase> cases = {
        {"product",
         {"PRODUTOS",
          [](TestApp& app) -> std::unique_ptr<QWidget> {
              // The general stock of 5 agrees with the single ledger row of 5 added next.
              addProduct(app, {{"CODIGO", "000001"}, {"NOME", "PARAFUSO"}, {"ESTGERAL", 5.0}});
              addLedgerRow(app, "000001", QDate(2020, 1, 1), 5);
              return std::make_unique<TFormProd>(app.context);
          },
          "SpeedButton3", "SELECT COUNT(*) FROM PRODUTOS WHERE CODIGO = '000001'", "DBEdit2", "PARAFUSO",
          "O produto 000001 não foi excluído."}},
        {"supplier link",
         {"FORNEPROD",
          [](TestApp& app) -> std::unique_ptr<QWidget> {
              app.exec("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME) VALUES (1, 4, '000001', 'ACME')");
              return std::make_unique<TFormforpro>(app.context);
          },
          "BitBtnExcluir", "SELECT COUNT(*) FROM FORNEPROD", {}, {}, "O fornecedor não foi desligado do produto."}},
        {"operator",
         {"TESSINA",
          [](TestApp& app) -> std::unique_ptr<QWidget> { return std::make_unique<TFormManSen>(app.context); },
          "BitBtn2", "SELECT COUNT(*) FROM TESSINA WHERE NOME = 'TESSINA'", "DBEdit1", "TESSINA",
          "O usuário TESSINA não foi excluído."}},
        {"client",
         {"CLIENTES",
          [](TestApp& app) -> std::unique_ptr<QWidget> {
              // CODIGO is 1 and the message says 000001: the code is padded to six digits, and the
              // ID does not appear in it.
              app.exec("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (100001, 1, 'ANA')");
              return std::make_unique<TFormCliente>(app.context);
          },
          "BitBtnExcluir", "SELECT COUNT(*) FROM CLIENTES WHERE CODIGO = 1", "DBEdit1", "ANA",
          "O registro 000001 não foi excluído."}},
        {"supplier",
         {"FORNECEDOR",
          [](TestApp& app) -> std::unique_ptr<QWidget> {
              app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (100001, 1, 'ACME')");
              return std::make_unique<TFormForne>(app.context);
          },
          "BitBtnExcluir", "SELECT COUNT(*) FROM FORNECEDOR WHERE CODIGO = 1", "DBEdit1", "ACME",
          "O registro 000001 não foi excluído."}},
        {"group",
         {"TIPOS",
          [](TestApp& app) -> std::unique_ptr<QWidget> {
              // For groups and cost centres the expected message names no code.
              app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (100001, 5, 'FERRAGENS')");
              return std::make_unique<TFormTipos>(app.context);
          },
          "BitBtnExcluir", "SELECT COUNT(*) FROM TIPOS WHERE CODIGO = 5", "Edit2", "FERRAGENS",
          "O registro não foi excluído."}},
        {"cost centre",
         {"GENERO",
          [](TestApp& app) -> std::unique_ptr<QWidget> {
              app.exec("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (100001, 5, 'OFICINA')");
              return std::make_unique<TFormCCustos>(app.context);
          },
          "BitBtnExcluir", "SELECT COUNT(*) FROM GENERO WHERE CODIGO = 5", "Edit2", "OFICINA",
          "O registro não foi excluído."}},
    };
    return cases;
}

// Rows in the window's list; -1 for a window without one.
int gridRowCount(const QWidget& window)
{
    const auto* grid = window.findChild<QTableView*>("DBGrid1");
    // The -1 keeps a window without a list apart from one whose list is empty, which gives 0.
    return grid ? grid->model()->rowCount() : -1;
}

} // namespace

class RegisterRefusedDeleteTest : public QObject {
    Q_OBJECT

private slots:
    void refusedDeleteIsSaidAndTheRecordStays_data()
    {
        QTest::addColumn<QString>("which");
        // Every entry of the map becomes a test row, so a window added there is covered without
        // touching the test.
        for (const auto& [name, c] : deletes())
            QTest::newRow(qPrintable(name)) << name;
    }
    // Runs the same delete twice: first with a trigger that raises an exception, then with the
    // trigger dropped. The first run must leave the record, the list and the log as they were, and
    // the second must remove the record through the same window.
    void refusedDeleteIsSaidAndTheRecordStays()
    {
        QFETCH(QString, which);
        const DeleteCase& c = deletes().at(which);
        TestApp app;
        auto window = c.open(app);
        app.exec("CREATE EXCEPTION ROW_KEPT 'exclusao recusada pela regra da loja'");
        // The table name is put into the text because an identifier cannot be bound as a
        // parameter. BEFORE DELETE stops the statement before the row is gone.
        app.exec(QString("CREATE TRIGGER KEEP_ROW FOR %1 BEFORE DELETE AS BEGIN EXCEPTION ROW_KEPT; END").arg(c.table));
        // Compared with a later count and not with 0, so the test does not depend on what is in
        // the log beforehand.
        const int logLines = app.scalar("SELECT COUNT(*) FROM LOGS").toInt();
        QVERIFY(showActive(*window));
        const int gridRows = gridRowCount(*window);
        // An empty list would leave nothing to delete. The -1 of a window without a list passes.
        QVERIFY(gridRows != 0);
        // The answer has to be set before the click, because the question comes up while the click
        // is being handled.
        app.dialogs.answerYes();
        click(*window, c.button);

        QCOMPARE(app.dialogs.errors().size(), 1);
        const QString said = app.dialogs.errors().first();
        QVERIFY2(said.startsWith(c.notDeleted + "\n"), qPrintable(said));
        QVERIFY2(said.contains("exclusao recusada pela regra da loja"), qPrintable(said));
        // Tells the user that nothing is lost and that the delete can be repeated.
        QVERIFY2(said.contains("O registro continua gravado e na tela: resolva a causa e exclua de novo."),
                 qPrintable(said));
        // These words belong to a failed save and would send the user to the wrong button.
        QVERIFY2(!said.contains("grave de novo"), qPrintable(said));
        QVERIFY(window->isVisible());
        QCOMPARE(gridRowCount(*window), gridRows);
        if (!c.shownBox.isEmpty())
            QCOMPARE(boxText(*window, c.shownBox), c.shownText);
        QCOMPARE(app.scalar(c.countSql).toInt(), 1);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM LOGS").toInt(), logLines);

        // Removes the cause. The window stays open, so the second click works on whatever state
        // the refusal left behind.
        app.exec("DROP TRIGGER KEEP_ROW");
        app.dialogs.answerYes();
        click(*window, c.button);
        // Still the one error of the first attempt: the second delete raised none.
        QCOMPARE(app.dialogs.errors().size(), 1);
        QCOMPARE(app.scalar(c.countSql).toInt(), 0);
        // A window without a list has -1 here and is skipped; a list of one row must go down to 0.
        if (gridRows > 0)
            QCOMPARE(gridRowCount(*window), gridRows - 1);
    }

    // The product and its ledger rows go together: a refused ledger delete keeps the product too.
    void refusedLedgerDeleteKeepsTheProduct()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"NOME", "PARAFUSO"}, {"ESTGERAL", 5.0}});
        addLedgerRow(app, "000001", QDate(2020, 1, 1), 5);
        TFormProd window(app.context);
        app.exec("CREATE EXCEPTION ROW_KEPT 'movimento guardado'");
        // The trigger sits on the ledger table ESTFIC, so nothing forbids deleting the product row
        // itself. It may survive only because the two deletes succeed or fail as one.
        app.exec("CREATE TRIGGER KEEP_ROW FOR ESTFIC BEFORE DELETE AS BEGIN EXCEPTION ROW_KEPT; END");
        QVERIFY(showActive(window));
        app.dialogs.answerYes();
        click(window, "SpeedButton3");

        QCOMPARE(app.dialogs.errors().size(), 1);
        QVERIFY2(app.dialogs.errors().first().startsWith("O produto 000001 não foi excluído.\n"),
                 qPrintable(app.dialogs.errors().first()));
        // Both counts must be 1. A product left without its ledger row, or a ledger row without
        // its product, would mean that half of the delete was kept.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM PRODUTOS").toInt(), 1);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC").toInt(), 1);
        QCOMPARE(boxText(window, "Edit1"), "000001");
        // The stock is still on screen, with a decimal comma and one decimal place.
        QCOMPARE(box<QLabel>(window, "LabelEstoque")->text(), "5,0");
    }
};

ZELMAR_TEST_MAIN(RegisterRefusedDeleteTest)
#include "tst_register_refused_delete.moc"
