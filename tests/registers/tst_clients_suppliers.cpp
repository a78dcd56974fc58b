/*
 * Drives the client and supplier registers with simulated keys and clicks against a test database,
 * then checks the boxes, the focus, the scripted dialogs and the stored rows. Most tests are a
 * pair: a _data slot lists rows that begin with the party, and the slot of the same name runs once
 * per row. A test builds its own TestApp and adds its fixture rows before it opens the window,
 * because opening already loads the first row. Answers and window handlers are queued before the
 * key or click that needs them, and showActive comes before any check of the focus.
 */
#include "registers/UnitCliente.h"
#include "registers/UnitForne.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "WindowDriving.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include <memory>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Selects the register a data row runs against; the helpers below turn it into a table, a
// generator and a window.
enum class Party { Client, Supplier };

// A table name cannot be bound as an SQL parameter, so callers put this result into the statement
// text itself.
QString tableOf(Party party) { return party == Party::Client ? "CLIENTES" : "FORNECEDOR"; }
QString generatorOf(Party party) { return party == Party::Client ? "CLIENTE" : "FORNE"; }

// Returns either window through the common PartyRegister type, so one test body can drive both by
// the object names of their child widgets. The caller owns the window. Tests declare the TestApp
// first, so the window, which was built on its context, is destroyed before it.
std::unique_ptr<PartyRegister> openRegister(Party party, TestApp& app)
{
    if (party == Party::Client)
        return std::make_unique<TFormCliente>(app.context);
    return std::make_unique<TFormForne>(app.context);
}

// Fixture rows take IDs far above what the generators hand out.
void addParty(TestApp& app, Party party, int code, const QString& name)
{
    // Code 25 gets ID 100025, so distinct codes also get distinct IDs. Columns not listed here
    // stay unset, which lets confirmWritesTypedBoxes read an untouched one back as an empty
    // string.
    app.exec(QString("INSERT INTO %1 (ID, CODIGO, NOME, OPERADOR) VALUES (:ID, :C, :N, 'FULANO')").arg(tableOf(party)),
             {{"ID", 100000 + code}, {"C", code}, {"N", name}});
}

int rows(TestApp& app, Party party) { return app.scalar("SELECT COUNT(*) FROM " + tableOf(party)).toInt(); }

// Reads one column of the row with this code. The result is an invalid QVariant when there is no
// such row, and excluir uses that to tell which rows are left.
QVariant column(TestApp& app, Party party, int code, const QString& field)
{
    return app.scalar(QString("SELECT %1 FROM %2 WHERE CODIGO = :C").arg(field, tableOf(party)), {{"C", code}});
}

// Return is what makes the register look the code up. Any question comes up before this call ends,
// so its answer must already be queued.
void leaveCodeBoxWith(QWidget& window, const QString& text)
{
    QLineEdit* code = box(window, "Edit1");
    typeInto(code, text);
    QTest::keyClick(code, Qt::Key_Return);
}

// The name must be the object name of a QPushButton inside the window.
void click(QWidget& window, const char* button)
{
    QTest::mouseClick(window.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
}

// Values are streamed into a data row in column order, so the _data slots call this before adding
// their own columns and put the party first in each row.
void addPartyColumn()
{
    QTest::addColumn<Party>("party");
}

} // namespace

// Lets addColumn and QFETCH carry a Party as test data. The macro specialises a template in the
// global namespace, so it stands outside the anonymous one.
Q_DECLARE_METATYPE(Party)

class ClientsSuppliersTest : public QObject {
    Q_OBJECT

private slots:
    void openingShowsFirstCodeAndCount_data()
    {
        addPartyColumn();
        QTest::addColumn<QString>("countLine");
        QTest::newRow("client") << Party::Client << "Quant Clientes.: 3";
        QTest::newRow("supplier") << Party::Supplier << QString();
    }
    // The rows go in as 30, 4, 12, so showing 4 proves that the register starts at the lowest code
    // and not at the first row inserted. The window is never shown: building it is enough to load
    // the row and pad 4 to "000004".
    void openingShowsFirstCodeAndCount()
    {
        QFETCH(Party, party);
        QFETCH(QString, countLine);
        TestApp app;
        addParty(app, party, 30, "TERCEIRO");
        addParty(app, party, 4, "PRIMEIRO");
        addParty(app, party, 12, "SEGUNDO");
        auto window = openRegister(party, app);
        QCOMPARE(box(*window, "Edit1")->text(), "000004");
        QCOMPARE(box(*window, "DBEdit1")->text(), "PRIMEIRO");
        // A missing label counts as an empty line, which is what the supplier row expects.
        auto* count = window->findChild<QLabel*>("LabelQuant");
        QCOMPARE(count ? count->text() : QString(), countLine);
    }

    void typedCodeShowsItsRow_data()
    {
        addPartyColumn();
        QTest::newRow("client") << Party::Client;
        QTest::newRow("supplier") << Party::Supplier;
    }
    void typedCodeShowsItsRow()
    {
        QFETCH(Party, party);
        TestApp app;
        addParty(app, party, 1, "UM");
        addParty(app, party, 25, "VINTE E CINCO");
        auto window = openRegister(party, app);
        QVERIFY(showActive(*window));
        leaveCodeBoxWith(*window, "25");
        QCOMPARE(box(*window, "Edit1")->text(), "000025");
        QCOMPARE(box(*window, "DBEdit1")->text(), "VINTE E CINCO");
        // focusWidget is null while no window of the application is active, so this check depends
        // on the showActive above.
        QCOMPARE(QApplication::focusWidget(), box(*window, "DBEdit1"));
        QVERIFY(app.dialogs.questions().isEmpty());
    }

    void codeThatIsNotANumber_data()
    {
        addPartyColumn();
        QTest::addColumn<QString>("typed");
        QTest::newRow("client empty") << Party::Client << "";
        QTest::newRow("client letters") << Party::Client << "ABC";
        // The largest signed 32-bit value is 2147483647, so this is the first number that no
        // longer fits.
        QTest::newRow("client beyond 32 bits") << Party::Client << "2147483648";
        QTest::newRow("supplier empty") << Party::Supplier << "";
        QTest::newRow("supplier letters") << Party::Supplier << "ABC";
        // Zero is refused by the supplier register, while unknownCodeAsksToCreate shows the client
        // register accepting it as a code.
        QTest::newRow("supplier zero") << Party::Supplier << "000";
        QTest::newRow("supplier beyond 32 bits") << Party::Supplier << "99999999999";
    }
    void codeThatIsNotANumber()
    {
        QFETCH(Party, party);
        QFETCH(QString, typed);
        TestApp app;
        addParty(app, party, 1, "UM");
        auto window = openRegister(party, app);
        QVERIFY(showActive(*window));
        leaveCodeBoxWith(*window, typed);
        // The registers differ here: the client window closes, while the supplier window stays
        // open, puts "0" in the code box and keeps the focus there. Neither one asks a question or
        // adds a row.
        if (party == Party::Client) {
            QVERIFY(!window->isVisible());
        } else {
            QVERIFY(window->isVisible());
            QCOMPARE(box(*window, "Edit1")->text(), "0");
            QCOMPARE(QApplication::focusWidget(), box(*window, "Edit1"));
        }
        QVERIFY(app.dialogs.questions().isEmpty());
        QCOMPARE(rows(app, party), 1);
    }

    void unknownCodeAsksToCreate_data()
    {
        addPartyColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("codeShown");
        // The client box keeps the code as typed; the supplier box shows the new row's code.
        QTest::newRow("client yes") << Party::Client << "7" << 7 << true << "Cliente Nao Cadastrado" << "7";
        QTest::newRow("client no") << Party::Client << "7" << 7 << false << "Cliente Nao Cadastrado" << "";
        QTest::newRow("client zero is a code") << Party::Client << "0" << 0 << true << "Cliente Nao Cadastrado" << "0";
        // The blanks around the number are ignored, and the box then shows the stored code padded
        // to six digits.
        QTest::newRow("supplier yes") << Party::Supplier << " 7 " << 7 << true << "Fornecedor Nao Cadastrado" << "000007";
        QTest::newRow("supplier no") << Party::Supplier << "7" << 7 << false << "Fornecedor Nao Cadastrado" << "";
        // The sign stands outside the padding: -3 becomes a minus followed by six digits.
        QTest::newRow("supplier negative") << Party::Supplier << "-3" << -3 << true << "Fornecedor Nao Cadastrado" << "-000003";
    }
    void unknownCodeAsksToCreate()
    {
        QFETCH(Party, party);
        QFETCH(QString, typed);
        QFETCH(int, code);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        QFETCH(QString, codeShown);
        TestApp app;
        addParty(app, party, 1, "UM");
        auto window = openRegister(party, app);
        QVERIFY(showActive(*window));
        app.dialogs.questionAnswers.push_back(yes);
        leaveCodeBoxWith(*window, typed);
        QCOMPARE(app.dialogs.questions(), QStringList{question});
        QCOMPARE(box(*window, "Edit1")->text(), codeShown);
        if (yes) {
            QCOMPARE(rows(app, party), 2);
            // GEN_ID with a step of 0 reads the generator without advancing it. Equality therefore
            // shows that the new row took the last number handed out, which a fixture ID such as
            // 100001 could not be mistaken for.
            QCOMPARE(column(app, party, code, "ID"), app.scalar(QString("SELECT GEN_ID(%1, 0) FROM GERAID").arg(generatorOf(party))));
            // Answering Yes inserts the row at once, before a name has been typed, so NOME is
            // still NULL.
            QVERIFY(column(app, party, code, "NOME").isNull());
            QCOMPARE(box(*window, "DBEdit1")->text(), QString());
            QCOMPARE(QApplication::focusWidget(), box(*window, "DBEdit1"));
        } else {
            // After No the code box has been emptied and holds the focus, ready for another code.
            QCOMPARE(rows(app, party), 1);
            QCOMPARE(QApplication::focusWidget(), box(*window, "Edit1"));
        }
    }

    void enterLeadsThroughTheLabelledBoxes_data()
    {
        addPartyColumn();
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("confirmCaption");
        QTest::newRow("client") << Party::Client
                                << QStringList{"Cliente", "Endereço", "Cidade", "Estado", "CEP", "CPF", "Identitade", "Fone"}
                                << "Confirma / Alterar";
        QTest::newRow("supplier") << Party::Supplier
                                  << QStringList{"Fornecedor", "Endereço", "Cidade", "Estado", "CEP", "CNPJ/CPF",
                                                 "I Estadual/Identidade", "Telefone", "Fax", "Email", "homepage", "Contato"}
                                  << "Confirme";
    }
    // Walks the boxes with Return alone. Label i belongs to DBEdit(i + 1), so the order of the
    // list is also the order the focus must follow: DBEdit1 to DBEdit8 for the client, DBEdit1 to
    // DBEdit12 for the supplier.
    void enterLeadsThroughTheLabelledBoxes()
    {
        QFETCH(Party, party);
        QFETCH(QStringList, labels);
        QFETCH(QString, confirmCaption);
        TestApp app;
        addParty(app, party, 1, "UM");
        auto window = openRegister(party, app);
        QVERIFY(showActive(*window));
        leaveCodeBoxWith(*window, "1"); // found: on to the first box
        for (int i = 0; i < labels.size(); ++i) {
            // Read again on each pass, because the Return at the end of the previous pass moved
            // the focus.
            QWidget* focused = QApplication::focusWidget();
            QCOMPARE(focused->objectName(), QString("DBEdit%1").arg(i + 1));
            // labelForField finds the caption only if the box sits directly in a form layout of
            // its parent, so another kind of layout fails the test here.
            auto* form = qobject_cast<QFormLayout*>(focused->parentWidget()->layout());
            QVERIFY(form);
            auto* label = qobject_cast<QLabel*>(form->labelForField(focused));
            QCOMPARE(label ? label->text() : QString(), labels[i]);
            QTest::keyClick(focused, Qt::Key_Return);
        }
        // The Return in the last box must land on the confirm button, so that a further key can
        // save.
        auto* confirm = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QVERIFY(confirm);
        QCOMPARE(confirm->objectName(), "BitBtnConfirma");
        QCOMPARE(confirm->text(), confirmCaption);
    }

    void confirmWritesTypedBoxes_data()
    {
        addPartyColumn();
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::newRow("client name in capitals") << Party::Client << "DBEdit1" << "joao da silva" << "NOME" << "JOAO DA SILVA";
        // NOME keeps 40 characters: of the 50 typed, the first 40 are stored, in capitals.
        QTest::newRow("client name cut to width") << Party::Client << "DBEdit1" << QString(50, 'a') << "NOME" << QString(40, 'A');
        // DBEdit8 is the phone box in both registers, but the client one writes to FAX and the
        // supplier one to FONE.
        QTest::newRow("client phone goes to FAX") << Party::Client << "DBEdit8" << "3333-4444" << "FAX" << "3333-4444";
        QTest::newRow("supplier phone goes to FONE") << Party::Supplier << "DBEdit8" << "3333-4444" << "FONE" << "3333-4444";
        QTest::newRow("supplier e-mail in lower case") << Party::Supplier << "DBEdit10" << "Vendas@Acme.COM" << "EMAIL" << "vendas@acme.com";
        QTest::newRow("supplier home page in lower case") << Party::Supplier << "DBEdit11" << "WWW.Acme.com.BR" << "PAGINA" << "www.acme.com.br";
        QTest::newRow("supplier contact in capitals") << Party::Supplier << "DBEdit12" << "ana" << "CONTATO" << "ANA";
    }
    // No code is typed, because the register opens on code 1, the lowest. Code 2 is there to show
    // that the update touches only the current row.
    void confirmWritesTypedBoxes()
    {
        QFETCH(Party, party);
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        TestApp app;
        addParty(app, party, 1, "UM");
        addParty(app, party, 2, "DOIS");
        auto window = openRegister(party, app);
        QVERIFY(showActive(*window));
        typeInto(box(*window, boxName.toLatin1()), typed);
        // Changes the operator after the window has loaded the row with FULANO. If confirming
        // wrote back every loaded column, this value would be lost.
        app.exec(QString("UPDATE %1 SET OPERADOR = 'BELTRANO' WHERE CODIGO = 1").arg(tableOf(party)));
        click(*window, "BitBtnConfirma");
        QCOMPARE(column(app, party, 1, field).toString(), stored);
        QCOMPARE(column(app, party, 2, field).toString(), field == "NOME" ? "DOIS" : "");
        // The operator column belongs to someone else: never written back.
        QCOMPARE(column(app, party, 1, "OPERADOR").toString(), "BELTRANO");
    }

    // The count is 1 on opening. Answering Yes for code 8 adds a second row, and after confirming
    // the label must read 2 without the window being reopened.
    void confirmRefreshesTheClientCount()
    {
        TestApp app;
        addParty(app, Party::Client, 1, "UM");
        TFormCliente window(app.context);
        QVERIFY(showActive(window));
        app.dialogs.answerYes();
        leaveCodeBoxWith(window, "8");
        typeInto(box(window, "DBEdit1"), "oito");
        click(window, "BitBtnConfirma");
        QCOMPARE(window.findChild<QLabel*>("LabelQuant")->text(), "Quant Clientes.: 2");
        QCOMPARE(column(app, Party::Client, 8, "NOME").toString(), "OITO");
    }

    // The supplier register proposes the highest code plus one: 9 gives 10, and the gap after 2 is
    // not filled. An empty table gives 1. The client register leaves the box empty.
    void novo_data()
    {
        addPartyColumn();
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("client leaves the code to be typed") << Party::Client << QList<int>{1, 2, 9} << QString();
        QTest::newRow("supplier after 1, 2 and 9") << Party::Supplier << QList<int>{9, 1, 2} << "000010";
        QTest::newRow("supplier on an empty table") << Party::Supplier << QList<int>{} << "000001";
    }
    void novo()
    {
        QFETCH(Party, party);
        QFETCH(QList<int>, codes);
        QFETCH(QString, proposed);
        TestApp app;
        for (int code : codes)
            addParty(app, party, code, "N" + QString::number(code));
        auto window = openRegister(party, app);
        QVERIFY(showActive(*window));
        // Moves the focus away from the code box first, so the check below proves that the button
        // brought it back.
        box(*window, "DBEdit1")->setFocus();
        click(*window, "BitBtnNovo");
        QCOMPARE(box(*window, "Edit1")->text(), proposed);
        QCOMPARE(QApplication::focusWidget(), box(*window, "Edit1"));
        // Proposing a code writes nothing; the row count must be the same as before the click.
        QCOMPARE(rows(app, party), codes.size());
    }

    // An empty codeShown marks the rows that close the window. Those expect the old name UM, while
    // the moving rows expect the typed name to be saved in capitals.
    void movingSavesAndClosingDropsTyping_data()
    {
        addPartyColumn();
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("codeShown");
        QTest::addColumn<QString>("storedName");
        QTest::newRow("client next") << Party::Client << QByteArray("BitBtnProximo") << "000002" << "NOVO NOME";
        QTest::newRow("client last") << Party::Client << QByteArray("BitBtnUltimo") << "000003" << "NOVO NOME";
        QTest::newRow("supplier next") << Party::Supplier << QByteArray("BitBtnProximo") << "000002" << "NOVO NOME";
        // The register is already on code 1, so this shows that the typing is saved even when the
        // move ends on the same row.
        QTest::newRow("supplier first") << Party::Supplier << QByteArray("BitBtnPrimeiro") << "000001" << "NOVO NOME";
        QTest::newRow("supplier closing") << Party::Supplier << QByteArray("BitBtnRetornar") << QString() << "UM";
        QTest::newRow("client closing") << Party::Client << QByteArray("BitBtnRetornar") << QString() << "UM";
    }
    void movingSavesAndClosingDropsTyping()
    {
        QFETCH(Party, party);
        QFETCH(QByteArray, button);
        QFETCH(QString, codeShown);
        QFETCH(QString, storedName);
        TestApp app;
        for (int code : {1, 2, 3})
            addParty(app, party, code, code == 1 ? "UM" : "OUTRO");
        auto window = openRegister(party, app);
        QVERIFY(showActive(*window));
        typeInto(box(*window, "DBEdit1"), "novo nome");
        click(*window, button.constData());
        QCOMPARE(column(app, party, 1, "NOME").toString(), storedName);
        if (!codeShown.isEmpty())
            QCOMPARE(box(*window, "Edit1")->text(), codeShown);
        else
            QVERIFY(!window->isVisible());
    }

    // The register opens on code 2. Yes deletes it and moves on to 3, while No keeps both rows and
    // stays on 2.
    void excluir_data()
    {
        addPartyColumn();
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QList<int>>("left");
        QTest::addColumn<QString>("codeShown");
        QTest::newRow("client yes") << Party::Client << true << QList<int>{3} << "000003";
        QTest::newRow("client no") << Party::Client << false << QList<int>{2, 3} << "000002";
        QTest::newRow("supplier yes") << Party::Supplier << true << QList<int>{3} << "000003";
        QTest::newRow("supplier no") << Party::Supplier << false << QList<int>{2, 3} << "000002";
    }
    void excluir()
    {
        QFETCH(Party, party);
        QFETCH(bool, yes);
        QFETCH(QList<int>, left);
        QFETCH(QString, codeShown);
        TestApp app;
        addParty(app, party, 2, "DOIS");
        addParty(app, party, 3, "TRES");
        auto window = openRegister(party, app);
        QVERIFY(showActive(*window));
        app.dialogs.questionAnswers.push_back(yes);
        click(*window, "BitBtnExcluir");
        QCOMPARE(app.dialogs.questions(), QStringList{"Deseja Excluir Este Registro ?"});
        QList<int> codes;
        for (int code : {2, 3})
            if (column(app, party, code, "ID").isValid())
                codes << code;
        QCOMPARE(codes, left);
        QCOMPARE(box(*window, "Edit1")->text(), codeShown);
        // Comparing the two truth values checks both directions: the client register must end in
        // the code box, and the supplier register must not.
        QCOMPARE(QApplication::focusWidget() == box(*window, "Edit1"), party == Party::Client);
    }

    // With no current row, a confirmed delete must report exactly one error, leave the window open
    // and add nothing to the table.
    void excluirOnAnEmptyTableWritesNothing()
    {
        TestApp app;
        TFormForne window(app.context);
        QVERIFY(showActive(window));
        app.dialogs.answerYes();
        click(window, "BitBtnExcluir");
        QVERIFY(window.isVisible());
        QCOMPARE(app.dialogs.errors().size(), 1);
        QCOMPARE(rows(app, Party::Supplier), 0);
    }

    void localizarShowsThePickedRow_data()
    {
        addPartyColumn();
        QTest::addColumn<QString>("searchWindow");
        QTest::newRow("client") << Party::Client << "TFormBusca";
        QTest::newRow("supplier") << Party::Supplier << "TFormBuscaFor";
    }
    // The typed "me" must find MEIO, whose code 3 is neither the first code nor the first name in
    // order, so a search that just returned its first row would fail.
    void localizarShowsThePickedRow()
    {
        QFETCH(Party, party);
        QFETCH(QString, searchWindow);
        TestApp app;
        addParty(app, party, 1, "ZETA");
        addParty(app, party, 2, "ALFA");
        addParty(app, party, 3, "MEIO");
        auto window = openRegister(party, app);
        QVERIFY(showActive(*window));
        // The handler is set before the click because the search window opens and is answered
        // while the click is still being handled.
        app.dialogs.onWindow([](QDialog& search) {
            QLineEdit* digite = box(search, "Edit1");
            QTest::keyClicks(digite, "me");
            QTest::keyClick(digite, Qt::Key_Return);
        });
        click(*window, "BitBtnLocalizar");
        QCOMPARE(app.dialogs.texts(ScriptedDialogs::Kind::Window), QStringList{searchWindow});
        // The session holds the picked code without padding, "3", while the code box shows it as
        // "000003".
        QCOMPARE(app.context.session.selectedCode, "3");
        QCOMPARE(box(*window, "Edit1")->text(), "000003");
        QCOMPARE(box(*window, "DBEdit1")->text(), "MEIO");
    }
};

// The Q_OBJECT class is defined in this source file, so the moc output has to be included below
// it, where the class is complete.
ZELMAR_TEST_MAIN(ClientsSuppliersTest)
#include "tst_clients_suppliers.moc"
