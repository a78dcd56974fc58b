// A shop's database from its earlier system, brought in from a backup: the operators' passwords stored in
// clear in a narrow column, and none of the indexes, kit generators and triggers of this system.
#include "core/ZelmarError.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseCreator.h"
#include "data/DatabaseUpgrade.h"
#include "data/Dataset.h"
#include "data/HelpTopics.h"
#include "data/OperatorMatch.h"
#include "support/EarlierShape.h"
#include "support/ShopDatabase.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// The same default password serves for taking the backups and for importing them.
QString password() { return Settings().databasePassword(); }

// The objects of the schema a database has, by kind: every index, generator and trigger of our own.
QStringList schemaObjects(Connection& connection)
{
    // One sorted list for all three kinds, so two databases compare equal whatever order the
    // system tables return. Only names are compared: an index of the same name on other columns
    // would pass.
    QStringList names;
    for (const char* sql : {"SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE RDB$SYSTEM_FLAG = 0",
                            "SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0",
                            "SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0"}) {
        // RDB$SYSTEM_FLAG = 0 leaves out Firebird's own objects. The names can come back padded
        // with blanks, hence trimmed().
        QSqlQuery query = connection.execute(QString::fromLatin1(sql));
        while (query.next())
            names << query.value(0).toString().trimmed();
    }
    names.sort();
    return names;
}

// RDB$RELATION_FIELDS only names the column's domain; the length stands in RDB$FIELDS, hence the
// join. It is counted in characters, not bytes, as in the upgrade's message.
int passwordWidth(Connection& connection)
{
    return connection
        .scalar(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                               "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                               "WHERE R.RDB$RELATION_NAME = 'TESSINA' AND R.RDB$FIELD_NAME = 'SENHA'"))
        .toInt();
}

// Looks up an operator through the same list and matching functions the program offers, not by SQL
// on the hash. With a null parent the dataset belongs to the unique_ptr, and it must be open
// before its rows are matched.
std::vector<OperatorRow> logins(Connection& connection, const QString& name, const QString& typed)
{
    std::unique_ptr<Dataset> operators(operatorList(connection, nullptr));
    operators->open();
    return matchingOperators(*operators, name, typed);
}

} // namespace

// The import tests share one path: build a database of some shape, back it up into a temporary
// folder, import that file under a new name, then inspect the returned list of changes and the new
// database. Each works in its own folder.
class DatabaseImportTest : public QObject {
    Q_OBJECT

private slots:
    void importLogsInWithTheOldPasswordAndKeepsOnlyHashes()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("sistema-anterior.fbk"));
        writeEarlierShapeBackup(file);
        const QString target = folder.filePath(QStringLiteral("importada.fdb"));
        // importBackup() returns one sentence for each change it made. The checks look for single
        // sentences, so further changes in the list do not fail the test; the comparison with a
        // new database below covers the rest.
        const QStringList upgraded = importBackup({file, target, password(), false});
        QVERIFY2(upgraded.contains(QStringLiteral("coluna TESSINA.SENHA alargada de 10 para 128 caracteres")),
                 qPrintable(upgraded.join(u'\n')));
        QVERIFY(upgraded.contains(QStringLiteral("3 senha(s) de operador gravada(s) como hash")));
        QVERIFY(upgraded.contains(QStringLiteral("coluna COMPPED.RECEBIDO criada")));
        QVERIFY(upgraded.contains(QStringLiteral("tabela FORNEITEM criada")));
        QVERIFY(upgraded.contains(QStringLiteral("tabela NFERECEBIDA criada")));
        QVERIFY(upgraded.contains(QStringLiteral("índice IDX_ESTFIC_CODIGO_TRIM criado")));
        // The indexes the product register and search page on, a descending one among them.
        for (const char* index : {"IDX_PRODUTOS_CODIGO_ID", "IDX_PRODUTOS_CODIGO_ID_DESC", "IDX_PRODUTOS_NOME_ID",
                                  "IDX_PRODUTOS_NOME_ID_DESC"})
            QVERIFY2(upgraded.contains(QStringLiteral("índice %1 criado").arg(QLatin1String(index))), index);
        QVERIFY(upgraded.contains(QStringLiteral("gerador KITMASTER_ID criado")));
        QVERIFY(upgraded.contains(QStringLiteral("gatilho KITPROD_BI criado")));
        QVERIFY(upgraded.contains(QStringLiteral("tabela CONTAGEM criada")));
        QVERIFY(upgraded.contains(QStringLiteral("tabela CONTAGEMITEM criada")));
        QVERIFY(upgraded.contains(QStringLiteral("gerador CONTAGEM criado")));

        Connection connection;
        openDatabase(connection, target);
        // The name is found in spite of its leading blank and lower case, and exactly one operator
        // must match.
        QCOMPARE(logins(connection, QStringLiteral(" maria"), QStringLiteral("caixa7")).size(), std::size_t(1));
        QCOMPARE(logins(connection, QStringLiteral("TESSINA"), QStringLiteral("5273")).size(), std::size_t(1));
        // 5273 is right for TESSINA just above, so this shows that the password is checked against
        // the named operator's own row.
        QVERIFY(logins(connection, QStringLiteral("MARIA"), QStringLiteral("5273")).empty());
        QCOMPARE(logins(connection, QStringLiteral("JOSE"), QString()).size(), std::size_t(1));
        // The prefix $argon2id$ alone fills the 10 characters of the old column, so the widening
        // has to come before the hashes are written. A NULL SENHA would not be counted here, since
        // the comparison is then neither true nor false.
        QCOMPARE(connection
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM TESSINA WHERE SENHA NOT STARTING WITH "
                                            "'$argon2id$'"))
                     .toInt(),
                 0);
        // Looks for the clear forms themselves, one with a trailing blank as the narrow column
        // could hold it.
        QCOMPARE(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM TESSINA WHERE SENHA IN ('5273', 'CAIXA7 ')"))
                     .toInt(),
                 0);
        QCOMPARE(passwordWidth(connection), 128);
        // Firebird marks a descending index with type 1. The name alone would not show the
        // direction.
        QCOMPARE(connection
                     .scalar(QStringLiteral("SELECT RDB$INDEX_TYPE FROM RDB$INDICES "
                                            "WHERE RDB$INDEX_NAME = 'IDX_PRODUTOS_NOME_ID_DESC'"))
                     .toInt(),
                 1);
        // The count does not matter: the statement can only be prepared when the column RECEBIDO
        // exists.
        QVERIFY(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPPED WHERE RECEBIDO IS NULL")).isValid());

        // Everything a new database has, and the data as it was.
        Connection fresh;
        // The template stands for a database made new by this system.
        openDatabase(fresh, QStringLiteral(ZELMAR_TEST_TEMPLATE));
        // Equality works both ways: an object missing after the import fails, and so does one left
        // over from the earlier system.
        QCOMPARE(schemaObjects(connection), schemaObjects(fresh));
        fresh.close();
        QCOMPARE(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ESTFIC")).toInt(), 6);
        QCOMPARE(connection.scalar(QStringLiteral("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000002'")).toDouble(),
                 11.0 - 3.0);

        // Kits posted without an ID are numbered after the ones that came in.
        connection.execute(QStringLiteral("INSERT INTO KITMASTER (CODIGO, NOME) VALUES ('11', 'SUCO')"));
        // No ID is given in either insert, so the triggers must draw one from the generators.
        connection.execute(QStringLiteral("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT) VALUES ('11', '000002', 1)"));
        // 42 and 78 follow the highest imported IDs, 41 for kits and 77 for their items. A
        // generator left at its start would hand out numbers from 1, which may already be taken.
        QCOMPARE(connection.scalar(QStringLiteral("SELECT ID FROM KITMASTER WHERE CODIGO = '11'")).toInt(), 42);
        QCOMPARE(connection.scalar(QStringLiteral("SELECT ID FROM KITPROD WHERE CODIGO = '11'")).toInt(), 78);
        connection.close();
    }

    void aDatabaseOfThisSystemNeedsNothing()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("nova.fdb"));
        createDatabase(path, Settings());
        Connection connection;
        openDatabase(connection, path);
        // createDatabase() and upgradeDatabase() must agree on the schema: whatever is added to
        // one and not to the other turns up in this list.
        const QStringList upgraded = upgradeDatabase(connection);
        QVERIFY2(upgraded.isEmpty(), qPrintable(upgraded.join(u'\n')));
    }

    // The earlier system's help describes its own windows (a backup item that points back to the help): the
    // imported database gets this system's topics, and the other product lines' rows stay.
    void importedDatabaseGetsThisSystemsHelp()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("sistema-anterior.fbk"));
        TestDatabase earlier;
        {
            // The inner block closes the connection and destroys it before the backup opens the
            // same file.
            Connection connection;
            openDatabase(connection, earlier.path());
            fillShop(connection);
            // Comes after fillShop(), so the change of shape meets tables that already hold rows.
            makeEarlierShape(connection);
            // Two rows with opposite fates: this one belongs to ZELMAR and must be replaced, while
            // the CAIXA row below must come through untouched.
            connection.execute(QStringLiteral("INSERT INTO AJUDA (ID, PRODUTO, LINHA, TOPICO, HISTORICO) VALUES "
                                              "(1, 'ZELMAR', 1, 'Backup', 'Use o menu Copia de Seguranca')"));
            connection.execute(QStringLiteral("INSERT INTO AJUDA (ID, PRODUTO, LINHA, TOPICO, HISTORICO) VALUES "
                                              "(2, 'CAIXA', 1, 'Caixa', 'Abra o caixa')"));
            connection.close();
        }
        backupDatabase(earlier.path(), password(), file);
        const QString target = folder.filePath(QStringLiteral("importada.fdb"));
        const QStringList upgraded = importBackup({file, target, password(), false});
        QVERIFY2(upgraded.contains(QString::fromUtf8("tópicos da ajuda trocados pelos deste sistema")),
                 qPrintable(upgraded.join(u'\n')));

        Connection imported;
        openDatabase(imported, target);
        // The expected topics are read from the resource built into the program, so the test
        // follows the help text when it is edited.
        QFile delivered(QStringLiteral(":/db/help-topics.txt"));
        QVERIFY(delivered.open(QIODevice::ReadOnly));
        const auto topics = parseHelpTopics(QString::fromUtf8(delivered.readAll()));
        // One row for each topic: had the old ZELMAR row stayed beside the new ones, the count
        // would be one too high.
        QCOMPARE(imported.scalar(QStringLiteral("SELECT COUNT(*) FROM AJUDA WHERE PRODUTO = 'ZELMAR'")).toInt(),
                 int(topics.size()));
        // LINHA numbers the topics from 1, in the order of the delivered text.
        QCOMPARE(imported.scalar(QStringLiteral("SELECT TOPICO FROM AJUDA WHERE PRODUTO = 'ZELMAR' AND LINHA = 1"))
                     .toString(),
                 topics.front().title);
        QCOMPARE(imported.scalar(QStringLiteral("SELECT COUNT(*) FROM AJUDA WHERE TOPICO = 'Backup'")).toInt(), 0);
        // Read by ID, so it also shows that no new topic took over number 2.
        QCOMPARE(imported.scalar(QStringLiteral("SELECT HISTORICO FROM AJUDA WHERE ID = 2")).toString(),
                 QStringLiteral("Abra o caixa"));
        // Once is enough.
        QVERIFY(upgradeDatabase(imported).isEmpty());
    }

    void aDatabaseWithoutOurTablesIsRefusedAndNothingIsLeft()
    {
        QTemporaryDir folder;
        TestDatabase other;
        {
            Connection connection;
            openDatabase(connection, other.path());
            // Two tables are dropped so that the refusal has to name both, not just the first one
            // it misses.
            connection.execute(QStringLiteral("DROP TABLE KITPROD"));
            connection.execute(QStringLiteral("DROP TABLE FOTOS"));
            connection.close();
        }
        const QString file = folder.filePath(QStringLiteral("outra.fbk"));
        backupDatabase(other.path(), password(), file);
        const QString target = folder.filePath(QStringLiteral("importada.fdb"));
        QString text;
        try {
            importBackup({file, target, password(), false});
        } catch (const ZelmarError& e) {
            // Without an exception the text stays empty and the check below fails.
            text = e.text();
        }
        QVERIFY2(text.contains(QStringLiteral("não tem as tabelas KITPROD, FOTOS")), qPrintable(text));
        // The listing must hold the backup and nothing else: no target database and no working
        // file of any name, which a check on the target's path alone would overlook.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("outra.fbk")});
    }
};

ZELMAR_TEST_MAIN(DatabaseImportTest)
#include "tst_database_import.moc"
