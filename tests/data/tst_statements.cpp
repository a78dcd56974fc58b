/*
 * Checks how Connection reuses prepared statements and runs work in a transaction. Within one
 * transaction executeReused hands back the same query object for the same text, and it throws when
 * no transaction is open. inTransaction wraps a function: it commits and returns the function's
 * result, or rolls back and lets the error through.
 */
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

#include <QSqlQuery>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// :ID stands twice, so one bound value fills both ID and CODIGO.
const QString insertGroup = "INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (:ID, :ID, :NOME)";
const QString countNamed = "SELECT COUNT(*) FROM TIPOS WHERE NOME = :NOME";

// Needs an open transaction, as executeReused does. It gives -1 when no row comes back, which no
// real count can equal.
int countOf(Connection& connection, const QString& name)
{
    QSqlQuery& query = connection.executeReused(countNamed, {{"NOME", name}});
    return query.next() ? query.value(0).toInt() : -1;
}

} // namespace

class StatementsTest : public QObject {
    Q_OBJECT

private slots:
    void aStatementIsPreparedOncePerTransaction()
    {
        TestShop app;
        Connection& connection = app.connection();
        // Round 0 writes IDs 1 to 4 and round 1 writes 11 to 14, each with two rows named A and
        // two named B. The count of A is therefore 2, then 4, and the second round proves that the
        // statements work again after a commit.
        for (int round = 0; round < 2; ++round) {
            Transaction transaction(connection);
            const QSqlQuery* first = &connection.executeReused(insertGroup, {{"ID", round * 10 + 1}, {"NOME", "A"}});
            for (int i = 2; i <= 4; ++i)
                QCOMPARE(&connection.executeReused(insertGroup, {{"ID", round * 10 + i}, {"NOME", i % 2 ? "A" : "B"}}), first);
            // Reads in the same transaction see its own writes, whatever was bound before.
            QCOMPARE(countOf(connection, "A"), 2 * (round + 1));
            QCOMPARE(countOf(connection, "B"), 2 * (round + 1));
            QCOMPARE(countOf(connection, "C"), 0);
            transaction.commit();
        }
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM TIPOS").toInt(), 8);
    }

    void aReusedStatementNeedsATransaction()
    {
        TestShop app;
        QVERIFY_THROWS_EXCEPTION(ZelmarError, app.connection().executeReused(countNamed, {{"NOME", "A"}}));
        Transaction transaction(app.connection());
        transaction.rollback();
        // The Transaction object is still in scope, but its rollback has ended the transaction, so
        // the statement is refused again.
        QVERIFY(!app.connection().hasTransaction());
        QVERIFY_THROWS_EXCEPTION(ZelmarError, app.connection().executeReused(countNamed, {{"NOME", "A"}}));
    }

    void inTransaction_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("kept");
        QTest::newRow("commits when done") << false << 3;
        QTest::newRow("rolls back on an error") << true << 0;
    }

    void inTransaction()
    {
        QFETCH(bool, fails);
        QFETCH(int, kept);
        TestShop app;
        Connection& connection = app.connection();
        // Throws only after the three inserts, so the rollback has rows to undo. Otherwise it
        // counts its own rows before they are committed.
        const auto write = [&] {
            for (int id = 1; id <= 3; ++id)
                connection.executeReused(insertGroup, {{"ID", id}, {"NOME", "A"}});
            if (fails)
                throw ZelmarError("stopped");
            return countOf(connection, "A");
        };
        if (fails)
            QVERIFY_THROWS_EXCEPTION(ZelmarError, connection.inTransaction(write));
        else
            QCOMPARE(connection.inTransaction(write), 3);
        QVERIFY(!connection.hasTransaction());
        // Another workstation sees what was committed.
        Connection other;
        // A second connection to the same database cannot see uncommitted rows, so it finds 3
        // after the commit and 0 after the rollback.
        other.setDatabaseName(app.database.path());
        other.setPassword(app.settings.databasePassword());
        other.open();
        QCOMPARE(other.scalar("SELECT COUNT(*) FROM TIPOS").toInt(), kept);
    }
};

ZELMAR_TEST_MAIN(StatementsTest)
#include "tst_statements.moc"
