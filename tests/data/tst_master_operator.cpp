// Who authorises a ledger correction, over a real operator table: a master operator's name and password.
#include "data/Dataset.h"
#include "data/OperatorMatch.h"
#include "support/OperatorRows.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

using namespace zelmar;
using namespace zelmar::test;

// Each row gets a shop of its own holding two operators, ANA marked "S" and BETO marked "N", and
// asks isMasterOperator about one typed name and password.
class MasterOperatorTest : public QObject {
    Q_OBJECT

private slots:
    void onlyAMasterAuthorises_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("authorised");
        QTest::newRow("master") << "ANA"
                                << "SEGREDO" << true;
        // The stored name is "ANA", so blanks around the typed name must not count.
        QTest::newRow("master, name typed with blanks") << " ANA "
                                                        << "SEGREDO" << true;
        QTest::newRow("master, wrong password") << "ANA"
                                                << "OUTRA" << false;
        QTest::newRow("operator who is no master") << "BETO"
                                                   << "SENHA" << false;
        QTest::newRow("nobody") << "CARLA"
                                << "SENHA" << false;
        // Name and password must belong to the same operator: a master does have SEGREDO, but
        // under ANA's name, not BETO's.
        QTest::newRow("a master's password under another name") << "BETO"
                                                                << "SEGREDO" << false;
    }
    void onlyAMasterAuthorises()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, authorised);
        TestShop app;
        addOperator(app, "ANA", "SEGREDO", 1, "S");
        addOperator(app, "BETO", "SENHA", 1, "N");
        // Declared after the shop, so it is destroyed before the shop and its connection.
        QObject owner;
        Dataset* operators = operatorList(app.connection(), &owner);
        // Opened first, because isMasterOperator is given no connection and knows the operators
        // through this dataset alone.
        operators->open();
        QCOMPARE(isMasterOperator(*operators, name, password), authorised);
    }
};

ZELMAR_TEST_MAIN(MasterOperatorTest)
#include "tst_master_operator.moc"
