// What the operator reads when the database refuses a table to this workstation's user or the server
// connection goes: a Portuguese sentence with the cause and what to do, then the database's own text.
// The "server" case runs through the private Firebird server ./test starts (ZELMAR_TEST_SERVER).
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "reports/definitions/RowQuery.h"
#include "support/FailureText.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "ui/WriteRefusal.h"

#include <QSqlQuery>

using namespace zelmar;
using namespace zelmar::test;

class DatabaseMessagesTest : public QObject {
    Q_OBJECT

private slots:
    // A user the database was not made for (a workstation's user on a local file made in the server's place).
    void aRefusedPermissionSaysWhatToDo()
    {
        TestApp app;
        Connection stranger;
        stranger.setDatabaseName(app.database.path());
        stranger.setUserName("ZELMAR_OUTRA");
        stranger.setPassword("qualquer");
        stranger.open();
        const QString read = failureOf([&] { stranger.scalar("SELECT COUNT(*) FROM TESSINA"); });
        QVERIFY2(read.startsWith("O usuário do banco de dados desta estação não tem permissão nesta base"),
                 qPrintable(read));
        QVERIFY2(read.contains("zelmar-admin join") && read.contains("E-Setup Configura Rede"), qPrintable(read));
        QVERIFY2(read.endsWith("no permission for SELECT access to TABLE TESSINA"), qPrintable(read));

        // A refused write: what was not saved, the same words once, what is left, the database's text once.
        try {
            stranger.execute("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (1, 1, 'UM')");
            QFAIL("the insert was not refused");
        } catch (const ZelmarError& error) {
            tellWriteRefused(app.dialogs, nullptr, "O cliente 000001 não foi gravado.", error);
        }
        const QString said = app.dialogs.errors().last();
        QVERIFY2(said.startsWith("O cliente 000001 não foi gravado.\nO usuário do banco de dados desta estação não "
                                 "tem permissão"),
                 qPrintable(said));
        QCOMPARE(said.count("não tem permissão"), 1);
        QCOMPARE(said.count("Mensagem do banco de dados:"), 1);
        QVERIFY2(said.endsWith("no permission for INSERT access to TABLE CLIENTES"), qPrintable(said));
        stranger.close();
    }

    // The server ends the attachment while a report reads its rows (a server restart, a network cut).
    void aConnectionLostWhileReadingSaysWhatToDo()
    {
        TestApp app;
        if (!app.connectAs("server"))
            QSKIP("needs a Firebird server: ZELMAR_TEST_SERVER is not set (./test sets it)");
        Connection killer;
        killer.setDatabaseName(app.connection().databaseName());
        killer.setPassword(app.settings.databasePassword());
        killer.open();
        int rows = 0;
        const QString text = failureOf([&] {
            // More rows than one network packet carries, so the rest are fetched after the attachment is gone.
            reports::forEachRow(app.connection(), "SELECT A.RDB$FIELD_NAME FROM RDB$FIELDS A CROSS JOIN RDB$FIELDS B",
                                {}, [&](const QSqlQuery&) {
                                    if (++rows == 1)
                                        killer.execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                                                       "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0");
                                });
        });
        QVERIFY2(text.startsWith("A conexão com o servidor do banco de dados caiu"), qPrintable(text));
        QVERIFY2(text.contains("Verifique se o servidor está ligado"), qPrintable(text));
        QVERIFY2(text.contains("\n\nMensagem do banco de dados:\n"), qPrintable(text));
    }
};

ZELMAR_TEST_MAIN(DatabaseMessagesTest)
#include "tst_database_messages.moc"
