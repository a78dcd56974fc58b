/*
 * Drives the client and supplier windows with keys and clicks, then compares what their boxes show
 * with what the tables hold. Most tests run one body for both registers: a data function supplies
 * the Party and the expected values, and the body fetches them. Each run builds its own TestApp,
 * adds its rows before the window opens, and reads the results back through the same TestApp.
 * Answers to questions are set up before the action that may ask them.
 */
#include "support/PartyRegisters.h"
#include "support/TestMain.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

using namespace zelmar;
using namespace zelmar::test;

// Editing, confirming, moving through and deleting client and supplier rows.
class ClientsSuppliersEditingTest : public QObject {
    Q_OBJECT

private slots:
    // The order of each label list is the expected focus order: entry i belongs to box
    // DBEdit(i+1), so a client passes DBEdit1 to DBEdit8 and a supplier DBEdit1 to DBEdit12. Texts
    // are compared letter by letter, so a label changed in a window must be changed here too.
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
            QWidget* focused = QApplication::focusWidget();
            QCOMPARE(focused->objectName(), QString("DBEdit%1").arg(i + 1));
            auto* form = qobject_cast<QFormLayout*>(focused->parentWidget()->layout());
            QVERIFY(form);
            // labelForField gives null for a box without a label; the empty text then fails the
            // comparison instead of a null pointer being followed.
            auto* label = qobject_cast<QLabel*>(form->labelForField(focused));
            QCOMPARE(label ? label->text() : QString(), labels[i]);
            pressEnterOnFocus();
        }
        // The Enter pressed in the last labelled box must have led to the button. If a further box
        // followed, the cast would give null and the test would stop here.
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
        // Checks the width and the capitals together: 50 typed letters are stored as 40 capitals.
        QTest::newRow("client name cut to width") << Party::Client << "DBEdit1" << QString(50, 'a') << "NOME" << QString(40, 'A');
        // DBEdit8 is the telephone box in both windows but is stored in different columns: FAX for
        // a client, FONE for a supplier.
        QTest::newRow("client phone goes to FAX") << Party::Client << "DBEdit8" << "3333-4444" << "FAX" << "3333-4444";
        QTest::newRow("supplier phone goes to FONE") << Party::Supplier << "DBEdit8" << "3333-4444" << "FONE" << "3333-4444";
        QTest::newRow("supplier e-mail in lower case") << Party::Supplier << "DBEdit10" << "Vendas@Acme.COM" << "EMAIL" << "vendas@acme.com";
        QTest::newRow("supplier home page in lower case") << Party::Supplier << "DBEdit11" << "WWW.Acme.com.BR" << "PAGINA" << "www.acme.com.br";
        QTest::newRow("supplier contact in capitals") << Party::Supplier << "DBEdit12" << "ana" << "CONTATO" << "ANA";
    }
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
        typeInto(*window, boxName, typed);
        // Changed behind the open window, after it has been shown with row 1. A save that wrote
        // every column back from the values it had loaded would undo this.
        app.exec(QString("UPDATE %1 SET OPERADOR = 'BELTRANO' WHERE CODIGO = 1").arg(tableOf(party)));
        click(*window, "BitBtnConfirma");
        QCOMPARE(column(app, party, 1, field).toString(), stored);
        // Row 2 catches a save that reaches more than the current row. Its name was set to DOIS by
        // the fixture; the other columns tested were never filled, so they read as empty text.
        QCOMPARE(column(app, party, 2, field).toString(), field == "NOME" ? "DOIS" : "");
        // The operator column belongs to someone else: never written back.
        QCOMPARE(column(app, party, 1, "OPERADOR").toString(), "BELTRANO");
    }

    void confirmRefreshesTheClientCount()
    {
        TestApp app;
        addParty(app, Party::Client, 1, "UM");
        TFormCliente window(app.context);
        QVERIFY(showActive(window));
        // Only code 1 exists, so the yes must be ready before the code box is left with 8.
        app.dialogs.answerYes();
        leaveCodeBoxWith(window, "8");
        typeInto(window, "DBEdit1", "oito");
        click(window, "BitBtnConfirma");
        // The existing row plus the new one makes 2, so the label has to be refreshed after the
        // save and not only when the window opens.
        QCOMPARE(box<QLabel>(window, "LabelQuant")->text(), "Quant Clientes.: 2");
        QCOMPARE(column(app, Party::Client, 8, "NOME").toString(), "OITO");
    }

    // codeShown is the code expected in Edit1 after the click, and storedName is what row 1 then
    // holds. An empty codeShown marks the cases where the window closes instead.
    void movingSavesAndClosingDropsTyping_data()
    {
        addPartyColumn();
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("codeShown");
        QTest::addColumn<QString>("storedName");
        QTest::newRow("client next") << Party::Client << QByteArray("BitBtnProximo") << "000002" << "NOVO NOME";
        QTest::newRow("client last") << Party::Client << QByteArray("BitBtnUltimo") << "000003" << "NOVO NOME";
        QTest::newRow("supplier next") << Party::Supplier << QByteArray("BitBtnProximo") << "000002" << "NOVO NOME";
        // The window is already on the first row, so the code stays 000001, yet the typing must
        // still be saved: the save does not depend on reaching a different row.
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
        typeInto(*window, "DBEdit1", "novo nome");
        click(*window, button.constData());
        // Row 1 is read by its code, whichever row the window has moved to.
        QCOMPARE(column(app, party, 1, "NOME").toString(), storedName);
        if (!codeShown.isEmpty())
            QCOMPARE(boxText(*window, "Edit1"), codeShown);
        else
            QVERIFY(!window->isVisible());
    }

    void excluir_data()
    {
        addPartyColumn();
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QList<int>>("left");
        QTest::addColumn<QString>("codeShown");
        // The window opens on code 2, the lowest. After a yes only 3 is left and must be shown;
        // after a no both rows stay and 2 is still shown.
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
        // One answer is queued for the one question expected; the comparison below fails if the
        // window asks twice or not at all.
        app.dialogs.questionAnswers.push_back(yes);
        click(*window, "BitBtnExcluir");
        QCOMPARE(app.dialogs.questions(), QStringList{"Deseja Excluir Este Registro ?"});
        QList<int> codes;
        // A code whose ID comes back as an invalid QVariant has no row any more.
        for (int code : {2, 3})
            if (column(app, party, code, "ID").isValid())
                codes << code;
        QCOMPARE(codes, left);
        QCOMPARE(boxText(*window, "Edit1"), codeShown);
        // The registers differ here whichever answer was given: the client window puts the focus
        // in the code box, the supplier window does not. Comparing two booleans checks both
        // directions.
        QCOMPARE(QApplication::focusWidget() == box(*window, "Edit1"), party == Party::Client);
    }

    void excluirOnAnEmptyTableWritesNothing()
    {
        TestApp app;
        TFormForne window(app.context);
        QVERIFY(showActive(window));
        // With a yes in place, the table cannot stay untouched merely because a question was
        // declined. One error is expected, and the window stays open.
        app.dialogs.answerYes();
        click(window, "BitBtnExcluir");
        QVERIFY(window.isVisible());
        QCOMPARE(app.dialogs.errors().size(), 1);
        QCOMPARE(rows(app, Party::Supplier), 0);
    }
};

ZELMAR_TEST_MAIN(ClientsSuppliersEditingTest)
#include "tst_clients_suppliers_editing.moc"
