// A row the database refuses (a trigger here) is said with the database's reason; what was typed stays on
// screen, nothing claims it was saved, and once the cause is gone the same typing is saved.
#include "ProductRegisterForm.h"
#include "RegisterActions.h"
#include "registers/UnitCCustos.h"
#include "registers/UnitCliente.h"
#include "registers/UnitEmpresa.h"
#include "registers/UnitForne.h"
#include "registers/UnitTipos.h"
#include "support/ProductRows.h"
#include "support/TestMain.h"

#include <functional>
#include <map>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// What the one test below needs to run against any register: the table to block, a way to open the
// window over an existing row, the box to type in, how to save, and the query that reads the value
// back.
struct RegisterCase {
    QString table;
    // Puts the old value VELHO into the table first and builds the window afterwards, so the
    // window finds the row when it opens.
    std::function<std::unique_ptr<QWidget>(TestApp&)> open;
    QString box;
    std::function<void(QWidget&)> save;
    // Has to read the very column that the box edits: it must give VELHO after the refused save
    // and NOVO after the second one.
    QString storedSql;
    QString notSaved; // the first line of what is said
};

// Built on the first call and kept until the program ends, so references to its entries stay valid
// throughout a test. The keys double as data row names.
const std::map<QString, RegisterCase>& registers()
{
    static const std::map<QString, RegisterCase> cases = {
        {"product",
         {"PRODUTOS",
          [](TestApp& app) -> std::unique_ptr<QWidget> {
              // The stock figure is given, even if zero, because confirming a product without one
              // opens the initial-stock window, for which no answer is scripted here.
              addProduct(app, {{"CODIGO", "000001"}, {"NOME", "VELHO"}, {"ESTGERAL", 0.0}});
              return std::make_unique<TFormProd>(app.context);
          },
          "DBEdit2", [](QWidget& window) { click(window, "BitBtn1"); },
          "SELECT NOME FROM PRODUTOS WHERE CODIGO = '000001'", "O produto 000001 não foi gravado."}},
        {"client",
         {"CLIENTES",
          [](TestApp& app) -> std::unique_ptr<QWidget> {
              app.exec("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (100001, 1, 'VELHO')");
              return std::make_unique<TFormCliente>(app.context);
          },
          "DBEdit1", clickConfirma, "SELECT NOME FROM CLIENTES WHERE CODIGO = 1", "O registro 000001 não foi gravado."}},
        {"supplier",
         {"FORNECEDOR",
          [](TestApp& app) -> std::unique_ptr<QWidget> {
              app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (100001, 1, 'VELHO')");
              return std::make_unique<TFormForne>(app.context);
          },
          "DBEdit1", clickConfirma, "SELECT NOME FROM FORNECEDOR WHERE CODIGO = 1", "O registro 000001 não foi gravado."}},
        {"group",
         {"TIPOS",
          [](TestApp& app) -> std::unique_ptr<QWidget> {
              app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (100001, 5, 'VELHO')");
              return std::make_unique<TFormTipos>(app.context);
          },
          "Edit2", confirmCodeFive, "SELECT NOME FROM TIPOS WHERE CODIGO = 5", "O código 5 não foi gravado."}},
        {"cost centre",
         {"GENERO",
          [](TestApp& app) -> std::unique_ptr<QWidget> {
              app.exec("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (100001, 5, 'VELHO')");
              return std::make_unique<TFormCCustos>(app.context);
          },
          "Edit2", confirmCodeFive, "SELECT GENERO FROM GENERO WHERE CODIGO = 5", "O código 5 não foi gravado."}},
        {"company",
         {"EMPRESA",
          [](TestApp& app) -> std::unique_ptr<QWidget> {
              // An update, because the test database already holds a company row; the other
              // registers insert theirs.
              app.exec("UPDATE EMPRESA SET CNPJ = 'VELHO'");
              return std::make_unique<TFormEmpresa>(app.context);
          },
          "DBEdit5", [](QWidget& window) { click(window, "BitBtnRetornar"); }, "SELECT CNPJ FROM EMPRESA",
          "Os dados da empresa não foram gravados."}},
    };
    return cases;
}

} // namespace

class RegisterRefusedWriteTest : public QObject {
    Q_OBJECT

private slots:
    void refusedRowIsSaidAndTheTypingStays_data()
    {
        QTest::addColumn<QString>("which");
        for (const auto& [name, c] : registers())
            QTest::newRow(qPrintable(name)) << name;
    }
    void refusedRowIsSaidAndTheTypingStays()
    {
        QFETCH(QString, which);
        const RegisterCase& c = registers().at(which);
        TestApp app;
        // Has to come before the trigger is created: opening also writes the starting row, which
        // the trigger would refuse.
        auto window = c.open(app);
        // The exception must exist before the trigger that names it. Its text is the reason looked
        // for in the message below.
        app.exec("CREATE EXCEPTION ROW_REFUSED 'recusado pela regra da loja'");
        // Covers inserts as well as updates, so the row is refused whichever way a register writes
        // it.
        app.exec(QString("CREATE TRIGGER REFUSE_ROW FOR %1 BEFORE INSERT OR UPDATE AS BEGIN EXCEPTION ROW_REFUSED; END")
                     .arg(c.table));
        // Taken before saving, as opening the window may have logged something; a refused save
        // must add no line.
        const int logLines = app.scalar("SELECT COUNT(*) FROM LOGS").toInt();
        QVERIFY(showActive(*window));
        typeInto(*window, c.box, "novo");
        c.save(*window);

        // Exactly one message for one refused save, not a second one from a later step.
        QCOMPARE(app.dialogs.errors().size(), 1);
        const QString said = app.dialogs.errors().first();
        // The line break is part of the check: the sentence naming the record must be the whole
        // first line, with the reason after it.
        QVERIFY2(said.startsWith(c.notSaved + "\n"), qPrintable(said));
        QVERIFY2(said.contains("recusado pela regra da loja"), qPrintable(said));
        QVERIFY2(said.contains("corrija e grave de novo"), qPrintable(said));
        QVERIFY(window->isVisible());
        // The screen keeps the new text, in capitals, while the table still has the old one.
        QCOMPARE(boxText(*window, c.box), "NOVO");
        QCOMPARE(app.scalar(c.storedSql).toString(), "VELHO");
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM LOGS").toInt(), logLines);

        // From here the row can be written. Nothing is typed again, so the second save only works
        // if the window still treats the text as unsaved.
        app.exec("DROP TRIGGER REFUSE_ROW");
        c.save(*window);
        // Still the one message from before: the second save adds none.
        QCOMPARE(app.dialogs.errors().size(), 1);
        QCOMPARE(app.scalar(c.storedSql).toString(), "NOVO");
    }
};

ZELMAR_TEST_MAIN(RegisterRefusedWriteTest)
#include "tst_register_refused_write.moc"
