#include "support/PartyRegisters.h"
#include "support/TestMain.h"

#include <QApplication>

using namespace zelmar;
using namespace zelmar::test;

// The client and supplier registers as an operator types them: every key goes to the widget with the focus.
class PartyKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void newPartyIsTypedWithEnterAlone_data()
    {
        addPartyColumn();
        QTest::addColumn<int>("boxes");
        QTest::newRow("client") << Party::Client << 8;
        QTest::newRow("supplier") << Party::Supplier << 12;
    }

    void newPartyIsTypedWithEnterAlone()
    {
        QFETCH(Party, party);
        QFETCH(int, boxes);
        TestApp app;
        addParty(app, party, 1, "UM");
        auto window = openRegister(party, app);
        QVERIFY(showActive(*window));
        QCOMPARE(focusedName(), QString("Edit1"));
        app.dialogs.answerYes(); // a code no row has: a new one
        pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        typeOnFocus("8");
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.questions().size(), 1);
        if (focusedName() == "BitBtnProcura") // the supplier's code goes by the search button
            pressKeyOnFocus(Qt::Key_Tab);
        QCOMPARE(focusedName(), QString("DBEdit1"));
        typeOnFocus("casa do parafuso");
        pressEnterOnFocus();
        typeOnFocus("rua das flores, 10");
        pressEnterOnFocus();
        for (int i = 3; i <= boxes; ++i)
            pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("BitBtnConfirma"));
        pressEnterOnFocus();
        QVERIFY(window->isVisible());
        QCOMPARE(column(app, party, 8, "NOME").toString(), QString("CASA DO PARAFUSO"));
        QCOMPARE(column(app, party, 8, "ENDERECO").toString(), QString("RUA DAS FLORES, 10"));
        QCOMPARE(rows(app, party), 2);
    }

    void escapeKeepsTheRegisterAndItsTyping_data()
    {
        addPartyColumn();
        QTest::newRow("client") << Party::Client;
        QTest::newRow("supplier") << Party::Supplier;
    }

    void escapeKeepsTheRegisterAndItsTyping()
    {
        QFETCH(Party, party);
        TestApp app;
        addParty(app, party, 1, "UM");
        auto window = openRegister(party, app);
        QVERIFY(showActive(*window));
        pressEnterOnFocus(); // the code shown is found: on to its boxes
        if (focusedName() == "BitBtnProcura")
            pressKeyOnFocus(Qt::Key_Tab);
        auto* typedIn = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(typedIn);
        pressKeyOnFocus(Qt::Key_End); // a box reached by Tab has its text selected
        typeOnFocus(" E DOIS");
        pressKeyOnFocus(Qt::Key_Escape);
        QVERIFY(window->isVisible());
        QCOMPARE(QApplication::focusWidget(), typedIn);
        QCOMPARE(typedIn->text(), QString("UM E DOIS"));
    }
};

ZELMAR_TEST_MAIN(PartyKeyboardTest)
#include "tst_party_keyboard.moc"
