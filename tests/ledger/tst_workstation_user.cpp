// The database user the workstations connect as on a server: it does what the application does and can
// change nothing of the schema. Runs through the private Firebird server ./test starts (ZELMAR_TEST_SERVER).
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/DatabaseCreator.h"
#include "data/Dataset.h"
#include "data/WorkstationUser.h"
#include "ledger/SampleShop.h"
#include "ledger/StockPosting.h"
#include "support/TestMain.h"
#include "support/TestServer.h"

#include <QTemporaryDir>

using namespace zelmar;
using zelmar::test::ServerHome;

namespace {

// The server keeps its users between runs, and an existing one is never taken over: a name of its own.
const DatabaseAccount account{QStringLiteral("ESTACAO_") + newDatabasePassword().left(8).toUpper(),
                              newDatabasePassword()};

} // namespace

// Qt Test runs the functions in the order they are declared, and they share one database and one
// connection, so that order matters. worksEveryTable leaves the row counts as it found them,
// postsStockAndWritesTheCompanyRow empties the ledger and the products, and fillsASampleShop then
// puts in the 300 ledger rows and 20 products that cannotChangeTheSchema counts on.
class WorkstationUserTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Comes before anything that needs the server. A skip in initTestCase skips the whole
        // class, so no later function works on a connection that was not opened.
        SKIP_WITHOUT_TEST_SERVER();
        QVERIFY(home_.isValid());
        database_ = home_.database("workstations.fdb");
        // Two credentials go in: the administrator's password and the workstation account the
        // server is to make.
        createDatabase(database_, Settings(), {Settings().databasePassword(), account});
        // The shared connection logs in as the workstation user, so what the functions run through
        // connection_ is held to that user's rights. Checks that need the administrator open a
        // connection of their own.
        connection_.setDatabaseName(database_);
        connection_.setUserName(account.user);
        connection_.setPassword(account.password);
        connection_.open();
    }

    void connectsAsItself()
    {
        // Firebird turns an unquoted user name into capitals. The account's name is built in
        // capitals, so the two compare equal.
        QCOMPARE(connection_.scalar("SELECT TRIM(CURRENT_USER) FROM RDB$DATABASE").toString(), account.user);
    }

    // Every table: read, insert with an identifier from its generator (or the database's), change, delete.
    void worksEveryTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("generator"); // empty: the database fills ID
        // It has to be a text column with room for the eight letters of PRIMEIRO, and no row may
        // already hold SEGUNDO in it, because the checks count that value.
        QTest::addColumn<QString>("column");
        QTest::newRow("products") << "PRODUTOS"
                                  << "PRODUTO"
                                  << "NOME";
        QTest::newRow("ledger") << "ESTFIC"
                                << "EstFic"
                                << "HISTORICO";
        QTest::newRow("clients") << "CLIENTES"
                                 << "Cliente"
                                 << "NOME";
        QTest::newRow("suppliers") << "FORNECEDOR"
                                   << "Forne"
                                   << "NOME";
        QTest::newRow("supplier links") << "FORNEPROD"
                                        << "ForProd"
                                        << "NOME";
        QTest::newRow("groups") << "TIPOS"
                                << "Tipo"
                                << "NOME";
        QTest::newRow("cost centres") << "GENERO"
                                      << "Genero"
                                      << "GENERO";
        QTest::newRow("operators") << "TESSINA"
                                   << "SENHA"
                                   << "NOME";
        QTest::newRow("photos") << "FOTOS"
                                << "Foto"
                                << "CODIGO";
        QTest::newRow("orders") << "COMPRAS"
                                << "Compras"
                                << "OBS";
        QTest::newRow("order items") << "COMPPED"
                                     << "PedCompras"
                                     << "CODIGO";
        QTest::newRow("log") << "LOGS"
                             << "LOGS"
                             << "HISTORICO";
        QTest::newRow("kits") << "KITMASTER"
                              << ""
                              << "NOME";
        QTest::newRow("kit items") << "KITPROD"
                                   << ""
                                   << "NOME";
    }

    void worksEveryTable()
    {
        QFETCH(QString, table);
        QFETCH(QString, generator);
        QFETCH(QString, column);
        Dataset rows(connection_, table);
        if (!generator.isEmpty())
            rows.setGenerator(generator);
        rows.open();
        // Taken before the insert, so the last check can tell that the row came and went without
        // leaving anything for the functions that follow.
        const int before = rows.count();
        rows.append();
        rows.setValue(column, "PRIMEIRO");
        rows.post();
        // edit() works on the row just posted, so the dataset has to stay on it after post(). This
        // second post is the UPDATE, the first one was the INSERT.
        rows.edit();
        rows.setValue(column, "SEGUNDO");
        rows.post();
        // Counted by a separate query and not through the dataset, so 1 after the change and 0
        // after the removal show what reached the table, not what the dataset holds in memory.
        const QString countSql = QString("SELECT COUNT(*) FROM %1 WHERE %2 = 'SEGUNDO'").arg(table, column);
        QCOMPARE(connection_.scalar(countSql).toInt(), 1);
        rows.remove();
        QCOMPARE(connection_.scalar(countSql).toInt(), 0);
        // Reads the table again, so the count compared is the database's own.
        rows.refresh();
        QCOMPARE(rows.count(), before);
    }

    // Posting stock touches both the ledger and the product, so it needs rights on the two
    // together. The product starts with stock 0, and a receipt of 4 units at 2.5 must leave
    // ESTGERAL at 4.
    void postsStockAndWritesTheCompanyRow()
    {
        connection_.execute("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, MEDIO) VALUES (GEN_ID(PRODUTO, 1), "
                            "'900001', 'ARRUELA', 0, 0)");
        PostingRequest request;
        request.productCode = "900001";
        request.date = QDate::currentDate();
        request.quantity = 4;
        request.unitCost = 2.5;
        StockPosting(connection_).post(request);
        QCOMPARE(connection_.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '900001'").toDouble(), 4.0);
        // The counter order numbers are drawn from. A result of 1 means it stood at 0 in the new
        // database, so an earlier function that drew a number would break this check.
        connection_.execute("UPDATE EMPRESA SET SCL5 = SCL5 + 1 ROWS 1");
        QCOMPARE(connection_.scalar("SELECT SCL5 FROM EMPRESA").toInt(), 1);
        // Leaves both tables empty. fillsASampleShop expects exactly 300 ledger rows, and a
        // posting left here would make 301.
        connection_.execute("DELETE FROM ESTFIC");
        connection_.execute("DELETE FROM PRODUTOS");
    }

    void fillsASampleShop()
    {
        // The 20 products stay in the database: cannotChangeTheSchema counts them after each
        // refused statement.
        generateSampleShop(connection_, {.products = 20, .ledgerRows = 300});
        QCOMPARE(connection_.scalar("SELECT COUNT(*) FROM ESTFIC").toInt(), 300);
    }

    void cannotChangeTheSchema_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("drop a table") << "DROP TABLE PRODUTOS";
        QTest::newRow("change a table") << "ALTER TABLE PRODUTOS DROP NOME";
        QTest::newRow("drop an index") << "DROP INDEX IDX_PRODUTOS_CODIGO";
        // Generators hand out the identifiers. Set back to 0, this one would give the ledger
        // numbers its rows already have.
        QTest::newRow("reset a generator") << "ALTER SEQUENCE ESTFIC RESTART WITH 0";
        QTest::newRow("drop a trigger") << "DROP TRIGGER KITMASTER_BI";
        // Rights can be passed on only by the owner or by a user granted them with that option,
        // and the workstation user must be neither.
        QTest::newRow("grant itself more") << "GRANT ALL ON PRODUTOS TO PUBLIC";
    }

    // The exception alone would not prove that nothing happened, so the table, its rows and its
    // index are looked up after every statement, whichever of them the statement aimed at. The 20
    // rows come from fillsASampleShop, so this function fails when run by itself.
    void cannotChangeTheSchema()
    {
        QFETCH(QString, statement);
        QVERIFY_THROWS_EXCEPTION(ZelmarError, connection_.execute(statement));
        QCOMPARE(connection_.scalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PRODUTOS'").toInt(),
                 1);
        QCOMPARE(connection_.scalar("SELECT COUNT(*) FROM PRODUTOS").toInt(), 20);
        QCOMPARE(
            connection_.scalar("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_PRODUTOS_CODIGO'").toInt(),
            1);
    }

    // The server refuses it when the transaction ends, where the driver says nothing: the user is not there.
    void cannotMakeUsers()
    {
        // Passes whether or not the statement throws. The proof is the lookup in SEC$USERS below.
        try {
            connection_.execute("CREATE USER INTRUSO PASSWORD 'x'");
        } catch (const ZelmarError&) {
        }
        // Firebird shows an ordinary user only its own row in SEC$USERS, so the workstation user
        // could not see INTRUSO even if it existed. No user name is set here: the connection's
        // default one goes with the administrator's password.
        Connection admin;
        admin.setDatabaseName(database_);
        admin.setPassword(Settings().databasePassword());
        admin.open();
        QCOMPARE(admin.scalar("SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME = 'INTRUSO'").toInt(), 0);
        // The counter-check: the administrator does see the workstation user in the same table, so
        // the 0 above means that INTRUSO does not exist and not that the list is hidden.
        QCOMPARE(admin.scalar("SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME = :U", {{"U", account.user}}).toInt(),
                 1);
    }

    // The administrator's password was wrong for making users: said, not left for the workstations to find.
    void userTheServerDidNotMakeIsSaid()
    {
        // The shared connection belongs to the workstation user, which cannot make users. It
        // stands in for an administrator the server refuses, and the call must throw instead of
        // returning as if OUTRA existed.
        QVERIFY_THROWS_EXCEPTION(ZelmarError, grantWorkstationUser(connection_, {"OUTRA", newDatabasePassword()}));
    }

    // A second database made with the name of a user the server already has: refused, and the user's
    // workstations still connect with the password they have; the second database is not left behind.
    void anExistingUserKeepsItsPassword()
    {
        const QString second = database_ + "-outra.fdb";
        try {
            // Same user name, new password. If the existing user were taken over, its password
            // would change and the login further down would fail.
            createDatabase(second, Settings(),
                           {Settings().databasePassword(), DatabaseAccount{account.user, newDatabasePassword()}});
            // Reached only when createDatabase returns normally, which is the failure this test
            // looks for.
            QFAIL("a database was made for a user another database has");
        } catch (const ZelmarError& e) {
            // The message has to name the option that picks another user name, so whoever runs the
            // command knows the way out.
            QVERIFY2(e.text().contains("--user"), qPrintable(e.text()));
        }
        Connection workstation;
        workstation.setDatabaseName(database_);
        workstation.setUserName(account.user);
        workstation.setPassword(account.password);
        QVERIFY(workstation.tryOpen());
        // Tried as the administrator, so the answer does not hang on the workstation user's
        // rights: if the file had been left behind, this login would open it.
        Connection probe;
        probe.setDatabaseName(second);
        probe.setPassword(Settings().databasePassword());
        QVERIFY(!probe.tryOpen());
    }

    void wrongPasswordIsRefused()
    {
        Connection other;
        other.setDatabaseName(database_);
        other.setUserName(account.user);
        // User and database are the right ones and only the password differs, so the refusal can
        // come from nothing else.
        other.setPassword(account.password + "x");
        QVERIFY(!other.tryOpen());
    }

private:
    // Members are destroyed in reverse order, so connection_ goes first, while home_, which gave
    // the database its path, still exists.
    ServerHome home_;
    QString database_;
    Connection connection_;
};

ZELMAR_TEST_MAIN(WorkstationUserTest)
#include "tst_workstation_user.moc"
