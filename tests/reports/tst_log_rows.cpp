/*
 * Checks how log lines are read back: in descending order of identifier, with their texts
 * unchanged. Some tests insert rows directly, to choose identifiers and texts freely, and one goes
 * through writeLogLine to see what the system itself stores.
 */
#include "data/SystemLog.h"
#include "reports/definitions/LogRows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// The identifier is given by the caller, which lets a test store lines in an order that differs
// from their numbering.
void insertLogLine(TestApp& app, int id, const QString& data, const QString& historico, const QString& usuario)
{
    app.exec("INSERT INTO LOGS (ID, DATA, HISTORICO, USUARIO) VALUES (:ID, :DATA, :HISTORICO, :USUARIO)",
             {{"ID", id}, {"DATA", data}, {"HISTORICO", historico}, {"USUARIO", usuario}});
}

QList<int> idsOf(const std::vector<LogRow>& rows)
{
    QList<int> ids;
    for (const LogRow& row : rows)
        ids << row.id;
    return ids;
}

} // namespace

class LogRowsTest : public QObject {
    Q_OBJECT

private slots:
    void newestFirst_data()
    {
        QTest::addColumn<QList<int>>("written"); // identifiers in the order the lines reach the table
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("empty log") << QList<int>{} << QList<int>{};
        QTest::newRow("one line") << QList<int>{7} << QList<int>{7};
        QTest::newRow("in the order written") << QList<int>{1, 2, 3} << QList<int>{3, 2, 1};
        // Two workstations: the identifier, not the moment of writing, decides.
        QTest::newRow("identifiers out of writing order") << QList<int>{5, 12, 7, 10} << QList<int>{12, 10, 7, 5};
    }

    void newestFirst()
    {
        QFETCH(QList<int>, written);
        QFETCH(QList<int>, listed);
        TestApp app;
        for (const int id : written)
            insertLogLine(app, id, "16/12/26 10:00:00", QString("linha %1").arg(id), "ANA");
        const std::vector<LogRow> rows = readLogRows(app.connection());
        QCOMPARE(idsOf(rows), listed);
        // Each text carries its own identifier, so a text attached to the wrong row would show up
        // here even when the order is right.
        for (const LogRow& row : rows)
            QCOMPARE(row.historico, QString("linha %1").arg(row.id));
    }

    void fieldsAsStored_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("historico");
        QTest::addColumn<QString>("usuario");
        QTest::newRow("a login") << "16/12/26 15:38:54" << "Entrou no sistema nessa data e hora " << "TESSINA";
        QTest::newRow("accents") << "02/01/26" << "Alt/Cad Produto AÇÚCAR MASCAVO" << "JOÃO";
        // The three texts are 18, 40 and 15 characters long and must come back uncut.
        QTest::newRow("every column full") << "16/12/2026 15:38:5" << "Movimentou Produdo Entrada Qt 12 PARAFUS"
                                           << "OPERADORCOMPLET";
        // Blanks at either end are part of the stored text; trimming while reading would break
        // this row.
        QTest::newRow("blanks kept") << "16/12/26 " << "  recuado  " << "ANA ";
    }

    void fieldsAsStored()
    {
        QFETCH(QString, data);
        QFETCH(QString, historico);
        QFETCH(QString, usuario);
        TestApp app;
        insertLogLine(app, 41, data, historico, usuario);
        const std::vector<LogRow> rows = readLogRows(app.connection());
        // The size is checked before indexing: QCOMPARE leaves the test on failure, so rows[0] is
        // not reached when nothing was read.
        QCOMPARE(rows.size(), std::size_t{1});
        QCOMPARE(rows[0].id, 41);
        QCOMPARE(rows[0].data, data);
        QCOMPARE(rows[0].historico, historico);
        QCOMPARE(rows[0].usuario, usuario);
    }

    void emptyColumnsReadAsEmptyTexts()
    {
        TestApp app;
        // The three text columns are left out of the insert. isEmpty accepts a null QString as
        // well as an empty one, so the test does not distinguish them.
        app.exec("INSERT INTO LOGS (ID) VALUES (3)");
        const std::vector<LogRow> rows = readLogRows(app.connection());
        QCOMPARE(rows.size(), std::size_t{1});
        QCOMPARE(rows[0].id, 3);
        QVERIFY(rows[0].data.isEmpty());
        QVERIFY(rows[0].historico.isEmpty());
        QVERIFY(rows[0].usuario.isEmpty());
    }

    void linesWrittenByTheSystem()
    {
        TestApp app;
        // This text has 48 characters and is stored cut to 40, ending in "PARAFUSO S"; the login
        // text is shorter and stays whole.
        const QString movement = "Movimentou Produdo Saida Qt 3 PARAFUSO SEXTAVADO";
        writeLogLine(app.logon, "Entrou no sistema nessa data e hora ", "MARIA");
        writeLogLine(app.logon, movement, "MARIA");
        const std::vector<LogRow> rows = readLogRows(app.connection());
        QCOMPARE(rows.size(), std::size_t{2});
        QCOMPARE(rows[0].id, app.scalar("SELECT MAX(ID) FROM LOGS").toInt());
        QCOMPARE_GT(rows[0].id, rows[1].id);
        QCOMPARE(rows[0].historico, movement.left(40));
        QCOMPARE(rows[1].historico, QString("Entrou no sistema nessa data e hora "));
        QCOMPARE(rows[0].usuario, QString("MARIA"));
        // The moment of writing is not known to the test, so the date is compared with what the
        // table holds for the same identifier.
        QCOMPARE(rows[0].data, app.scalar("SELECT DATA FROM LOGS WHERE ID = :ID", {{"ID", rows[0].id}}).toString());
    }
};

ZELMAR_TEST_MAIN(LogRowsTest)
#include "tst_log_rows.moc"
