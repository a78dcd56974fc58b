/*
 * Runs the same test bodies over both party registers and branches only where the two behave
 * differently. Each test slot has a _data slot of the same name that supplies its rows, with the
 * party as the first value. Data flows one way: fixture rows go into a fresh TestApp, the register
 * is opened on them, keys or clicks work it, and then the boxes, the focus, the dialogs and the
 * table are compared. Rows must be added before the register opens, and answers queued before the
 * key that raises the question.
 */
#include "support/PartyRegisters.h"
#include "support/TestMain.h"

#include <QLabel>

using namespace zelmar;
using namespace zelmar::test;

// Opening the client and supplier registers, typing codes, proposing new ones and searching by name.
class ClientsSuppliersCodesTest : public QObject {
    Q_OBJECT

private slots:
    void openingShowsFirstCodeAndCount_data()
    {
        addPartyColumn();
        QTest::addColumn<QString>("countLine");
        QTest::newRow("client") << Party::Client << "Quant Clientes.: 3";
        QTest::newRow("supplier") << Party::Supplier << QString();
    }
    // Code 4 is inserted second but must be shown first, so the order comes from the code and not
    // from insertion. No showActive is needed, as neither the focus nor any key is involved.
    void openingShowsFirstCodeAndCount()
    {
        QFETCH(Party, party);
        QFETCH(QString, countLine);
        TestApp app;
        addParty(app, party, 30, "TERCEIRO");
        addParty(app, party, 4, "PRIMEIRO");
        addParty(app, party, 12, "SEGUNDO");
        auto window = openRegister(party, app);
        QCOMPARE(boxText(*window, "Edit1"), "000004");
        QCOMPARE(boxText(*window, "DBEdit1"), "PRIMEIRO");
        auto* count = window->findChild<QLabel*>("LabelQuant"); // the supplier register has none
        QCOMPARE(count ? count->text() : QString(), countLine);
    }

    void typedCodeShowsItsRow_data()
    {
        addPartyColumn();
        QTest::newRow("client") << Party::Client;
        QTest::newRow("supplier") << Party::Supplier;
    }
    // Code 1 is showing at first, so the name of code 25 can appear only through the lookup. A
    // code that is found moves the focus on to the name box and asks nothing.
    void typedCodeShowsItsRow()
    {
        QFETCH(Party, party);
        TestApp app;
        addParty(app, party, 1, "UM");
        addParty(app, party, 25, "VINTE E CINCO");
        auto window = openRegister(party, app);
        QVERIFY(showActive(*window));
        leaveCodeBoxWith(*window, "25");
        QCOMPARE(boxText(*window, "Edit1"), "000025");
        QCOMPARE(boxText(*window, "DBEdit1"), "VINTE E CINCO");
        QCOMPARE(QApplication::focusWidget(), box(*window, "DBEdit1"));
        QVERIFY(app.dialogs.questions().isEmpty());
    }

    // Text that gives no usable code: empty, letters, or a number too large, 2147483648 being one
    // above the signed 32-bit maximum. For the supplier register alone, zero belongs here too.
    void codeThatIsNotANumber_data()
    {
        addPartyColumn();
        QTest::addColumn<QString>("typed");
        QTest::newRow("client empty") << Party::Client << "";
        QTest::newRow("client letters") << Party::Client << "ABC";
        QTest::newRow("client beyond 32 bits") << Party::Client << "2147483648";
        QTest::newRow("supplier empty") << Party::Supplier << "";
        QTest::newRow("supplier letters") << Party::Supplier << "ABC";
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
        // The client register answers such text by closing. The supplier register stays open with
        // "0" in the code box and the focus still on it.
        if (party == Party::Client) {
            QVERIFY(!window->isVisible());
        } else {
            QVERIFY(window->isVisible());
            QCOMPARE(boxText(*window, "Edit1"), "0");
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
        // Unlike the supplier register, this one takes 0 as an ordinary unknown code and offers to
        // create it.
        QTest::newRow("client zero is a code") << Party::Client << "0" << 0 << true << "Cliente Nao Cadastrado" << "0";
        QTest::newRow("supplier yes") << Party::Supplier << " 7 " << 7 << true << "Fornecedor Nao Cadastrado" << "000007";
        QTest::newRow("supplier no") << Party::Supplier << "7" << 7 << false << "Fornecedor Nao Cadastrado" << "";
        QTest::newRow("supplier negative") << Party::Supplier << "-3" << -3 << true << "Fornecedor Nao Cadastrado" << "-000003";
    }
    // The answer is queued before Return is pressed, as the question is raised and answered inside
    // leaveCodeBoxWith. Yes inserts a row and goes on to the name box; No empties the code box and
    // stays there.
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
        QCOMPARE(boxText(*window, "Edit1"), codeShown);
        if (yes) {
            QCOMPARE(rows(app, party), 2);
            // A step of 0 returns the current generator value without using up a number, so the
            // new row's ID must be the last one generated.
            QCOMPARE(column(app, party, code, "ID"), app.scalar(QString("SELECT GEN_ID(%1, 0) FROM GERAID").arg(generatorOf(party))));
            QVERIFY(column(app, party, code, "NOME").isNull());
            QCOMPARE(boxText(*window, "DBEdit1"), QString());
            QCOMPARE(QApplication::focusWidget(), box(*window, "DBEdit1"));
        } else {
            QCOMPARE(rows(app, party), 1);
            QCOMPARE(QApplication::focusWidget(), box(*window, "Edit1"));
        }
    }

    // For the supplier, codes 9, 1 and 2 lead to 10, the highest plus one, and an empty table
    // leads to 1.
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
        // Starts from another box, otherwise the focus check below would pass even if the button
        // did nothing to the focus.
        box(*window, "DBEdit1")->setFocus();
        click(*window, "BitBtnNovo");
        QCOMPARE(boxText(*window, "Edit1"), proposed);
        QCOMPARE(QApplication::focusWidget(), box(*window, "Edit1"));
        QCOMPARE(rows(app, party), codes.size());
    }

    void localizarShowsThePickedRow_data()
    {
        addPartyColumn();
        QTest::addColumn<QString>("searchWindow");
        QTest::newRow("client") << Party::Client << "TFormBusca";
        QTest::newRow("supplier") << Party::Supplier << "TFormBuscaFor";
    }
    // Code order gives ZETA first and name order gives ALFA first, so ending on MEIO shows that
    // the typed "me" decided the row.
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
        // Set before the click, since the search window is opened and worked by this handler
        // before the click returns.
        app.dialogs.onWindow([](QDialog& search) {
            QLineEdit* digite = box(search, "Edit1");
            QTest::keyClicks(digite, "me");
            QTest::keyClick(digite, Qt::Key_Return);
        });
        click(*window, "BitBtnLocalizar");
        QCOMPARE(app.dialogs.texts(ScriptedDialogs::Kind::Window), QStringList{searchWindow});
        QCOMPARE(boxText(*window, "Edit1"), "000003");
        QCOMPARE(boxText(*window, "DBEdit1"), "MEIO");
    }
};

// The moc include must follow the class, because the Q_OBJECT class is defined here and not in a
// header.
ZELMAR_TEST_MAIN(ClientsSuppliersCodesTest)
#include "tst_clients_suppliers_codes.moc"
