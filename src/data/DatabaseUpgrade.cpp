/*
 * Brings an existing database up to the built-in schema and reports each change as a line in
 * Portuguese. The schema statements are the single source: they are parsed for object names,
 * column types and widths, and compared with Firebird's RDB$ catalogue tables. The schema steps
 * look before they change, so running the upgrade again does only what is still lacking. Refusing
 * a foreign database comes before any change, and the password column is widened before hashes go
 * into it. An imported backup goes through the same upgrade while it is being restored.
 */
#include "data/DatabaseUpgrade.h"

#include "core/PasswordHash.h"
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/DatabaseCreator.h"
#include "data/DatabaseError.h"
#include "data/HelpTopics.h"

#include <QRegularExpression>
#include <QSqlError>

#include <map>

namespace zelmar {

namespace {

// The table each generator numbers, so that one added to a database with rows does not hand out IDs in use.
const std::map<QString, QString>& tableOfGenerator()
{
    // The keys are in upper case because createdObject returns names that way. A generator that is
    // not listed keeps the value it was created with.
    static const std::map<QString, QString> tables{
        {QStringLiteral("PRODUTO"), QStringLiteral("PRODUTOS")},
        {QStringLiteral("ESTFIC"), QStringLiteral("ESTFIC")},
        {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTES")},
        {QStringLiteral("FORNE"), QStringLiteral("FORNECEDOR")},
        {QStringLiteral("FORPROD"), QStringLiteral("FORNEPROD")},
        {QStringLiteral("TIPO"), QStringLiteral("TIPOS")},
        {QStringLiteral("GENERO"), QStringLiteral("GENERO")},
        {QStringLiteral("SENHA"), QStringLiteral("TESSINA")},
        {QStringLiteral("FOTO"), QStringLiteral("FOTOS")},
        {QStringLiteral("COMPRAS"), QStringLiteral("COMPRAS")},
        {QStringLiteral("PEDCOMPRAS"), QStringLiteral("COMPPED")},
        {QStringLiteral("LOGS"), QStringLiteral("LOGS")},
        {QStringLiteral("CONTAGEM"), QStringLiteral("CONTAGEM")},
        {QStringLiteral("CONTAGEMITEM"), QStringLiteral("CONTAGEMITEM")},
        {QStringLiteral("KITMASTER_ID"), QStringLiteral("KITMASTER")},
        {QStringLiteral("KITPROD_ID"), QStringLiteral("KITPROD")},
    };
    return tables;
}

// The kind and name of a schema statement that creates an object ("INDEX", "IDX_ESTFIC_DATA").
struct CreatedObject {
    // Empty when the statement creates none of the four kinds; callers test for that before
    // anything else.
    QString kind;
    QString name;
};

// Reads the start of the statement only. "CREATE DESCENDING INDEX IDX_A ON ..." gives INDEX and
// IDX_A. Names are put in upper case because Firebird stores unquoted names so, and the catalogue
// lookups compare them exactly.
CreatedObject createdObject(const QString& statement)
{
    static const QRegularExpression create(
        QStringLiteral("^CREATE\\s+(?:(?:ASC|DESC)(?:ENDING)?\\s+)?(TABLE|SEQUENCE|INDEX|TRIGGER)\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = create.match(statement);
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toUpper(), match.captured(2).toUpper()};
}

// The kind must be one of the four keys, since at() throws on any other, the empty one included. A
// lookup without a row gives an invalid value, which means the object is not there.
bool exists(Connection& connection, const CreatedObject& object)
{
    static const std::map<QString, QString> lookups{
        {QStringLiteral("TABLE"), QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NAME")},
        {QStringLiteral("SEQUENCE"), QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :NAME")},
        {QStringLiteral("INDEX"), QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NAME")},
        {QStringLiteral("TRIGGER"), QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :NAME")},
    };
    return connection.scalar(lookups.at(object.kind), {{QStringLiteral("NAME"), object.name}}).isValid();
}

// Tables this system added: a database without one gets it, as the schema declares it.
bool isAddedTable(const CreatedObject& object)
{
    // A table listed here is created when missing. One left out makes the upgrade refuse the
    // database instead, so a table newly added to the schema has to be entered here too.
    static const QStringList tables{QStringLiteral("FORNEITEM"), QStringLiteral("NFERECEBIDA"),
                                    QStringLiteral("CONTAGEM"), QStringLiteral("CONTAGEMITEM")};
    return object.kind == QLatin1String("TABLE") && tables.contains(object.name);
}

void refuseMissingTables(Connection& connection, const QStringList& schema)
{
    // All the missing names are gathered first, so that one message lists them together.
    QStringList missing;
    for (const QString& statement : schema) {
        const CreatedObject object = createdObject(statement);
        if (object.kind == QLatin1String("TABLE") && !isAddedTable(object) && !exists(connection, object))
            missing << object.name;
    }
    if (!missing.isEmpty())
        throw ZelmarError(QStringLiteral("A base de dados não tem as tabelas %1; ela não é uma base deste sistema e "
                                         "não foi atualizada.")
                              .arg(missing.join(QStringLiteral(", "))));
}

// Takes the width from the TESSINA statement, so it is declared in one place: a line with SENHA
// VARCHAR(100) gives 100. The pattern is case-sensitive, so the schema must write the column in
// upper case.
int schemaPasswordWidth(const QStringList& schema)
{
    static const QRegularExpression senha(QStringLiteral("\\bSENHA\\s+VARCHAR\\((\\d+)\\)"));
    for (const QString& statement : schema)
        if (createdObject(statement).name == QLatin1String("TESSINA"))
            if (const auto match = senha.match(statement); match.hasMatch())
                return match.captured(1).toInt();
    throw ZelmarError(QStringLiteral("O esquema não declara a coluna TESSINA.SENHA"));
}

void widenPasswordColumn(Connection& connection, const QStringList& schema, QStringList& done)
{
    const int wanted = schemaPasswordWidth(schema);
    // A domain lies behind every column in Firebird, which is why the length is read from
    // RDB$FIELDS through the column's source. It is counted in characters, like the number in the
    // schema.
    const int width = connection
                          .scalar(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                                 "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                                 "WHERE R.RDB$RELATION_NAME = 'TESSINA' "
                                                 "AND R.RDB$FIELD_NAME = 'SENHA'"))
                          .toInt();
    // The column is never narrowed. A width of 20 against a wanted 100 is altered, while 120 is
    // left as it is.
    if (width >= wanted)
        return;
    connection.execute(QStringLiteral("ALTER TABLE TESSINA ALTER COLUMN SENHA TYPE VARCHAR(%1)").arg(wanted));
    done << QStringLiteral("coluna TESSINA.SENHA alargada de %1 para %2 caracteres").arg(width).arg(wanted);
}

// Columns this system added to the earlier system's tables; a database without one gets it as the schema declares it.
const QStringList& addedColumns()
{
    // Each entry is TABLE.COLUMN in upper case, to match the catalogue, and the schema must
    // declare the column on a line of its own.
    static const QStringList columns{QStringLiteral("COMPPED.RECEBIDO")};
    return columns;
}

// Finds the line that starts with the column's name and returns the rest without its closing
// comma: "  OBS VARCHAR(10)," gives "VARCHAR(10)". Defaults and constraints on that line come
// along. The declaration itself must hold no comma, because the pattern stops at one.
QString schemaColumnType(const QStringList& schema, const QString& table, const QString& column)
{
    const QRegularExpression declared(QStringLiteral("^\\s*%1\\s+([^,\\n]+?)\\s*,?\\s*$").arg(column),
                                      QRegularExpression::MultilineOption);
    for (const QString& statement : schema)
        if (createdObject(statement).name == table)
            if (const auto match = declared.match(statement); match.hasMatch())
                return match.captured(1);
    throw ZelmarError(QStringLiteral("O esquema não declara a coluna %1.%2").arg(table, column));
}

void addMissingColumns(Connection& connection, const QStringList& schema, QStringList& done)
{
    for (const QString& added : addedColumns()) {
        const QString table = added.section(u'.', 0, 0);
        const QString column = added.section(u'.', 1);
        const bool present =
            connection
                .scalar(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS "
                                       "WHERE RDB$RELATION_NAME = :TABELA AND RDB$FIELD_NAME = :COLUNA"),
                        {{QStringLiteral("TABELA"), table}, {QStringLiteral("COLUNA"), column}})
                .isValid();
        if (present)
            continue;
        // Names and types cannot be passed as parameters in DDL, so they are set into the text;
        // they come from the fixed list and the built-in schema, not from user input.
        connection.execute(
            QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, column, schemaColumnType(schema, table, column)));
        done << QStringLiteral("coluna %1 criada").arg(added);
    }
}

// Argon2 hashes in their encoded form begin with this mark. A NULL reads as an empty text and so
// counts as a password still to be hashed.
bool isHash(const QString& stored) { return stored.trimmed().startsWith(QLatin1String("$argon2")); }

// A row is found by its ID and the password it holds, so that rows without an ID, or sharing one, are
// hashed all the same; afterwards no password may be left in clear.
void hashClearPasswords(Connection& connection, QStringList& done)
{
    const int hashed = connection.inTransaction([&] {
        QSqlQuery rows = connection.execute(QStringLiteral("SELECT ID, SENHA FROM TESSINA"));
        // The rows are collected first and updated after the query is finished, so the updates do
        // not run against an open cursor on the same table.
        std::vector<std::pair<QVariant, QVariant>> clear;
        while (rows.next())
            if (!isHash(rows.value(1).toString()))
                clear.emplace_back(rows.value(0), rows.value(1));
        // next() gives false on an error as well as at the end; without this check a broken read
        // would pass for a complete one.
        if (rows.lastError().isValid())
            throw DatabaseError::from(rows.lastError());
        rows.finish();
        // IS NOT DISTINCT FROM also matches NULL with NULL, which "=" never does. When two rows
        // share both ID and password, the first update hashes both and the second finds nothing
        // left to change.
        for (const auto& [id, password] : clear)
            connection.execute(
                QStringLiteral("UPDATE TESSINA SET SENHA = :HASH "
                               "WHERE ID IS NOT DISTINCT FROM :ID AND SENHA IS NOT DISTINCT FROM :SENHA"),
                {{QStringLiteral("HASH"), hashPassword(password.toString())},
                 {QStringLiteral("ID"), id},
                 {QStringLiteral("SENHA"), password}});
        // Counts again in the database instead of trusting the loop. The error is thrown inside
        // the transaction, because its message tells the user that the passwords stayed as they
        // were.
        const int left = connection
                             .scalar(QStringLiteral("SELECT COUNT(*) FROM TESSINA "
                                                    "WHERE SENHA IS NULL OR SENHA NOT STARTING WITH '$argon2'"))
                             .toInt();
        if (left > 0)
            throw ZelmarError(QStringLiteral("%1 senha(s) de operador não puderam ser gravadas como hash; "
                                             "as senhas ficaram como estavam.")
                                  .arg(left));
        // Counts the rows read in clear, not the updates that found a row.
        return int(clear.size());
    });
    if (hashed > 0)
        done << QStringLiteral("%1 senha(s) de operador gravada(s) como hash").arg(hashed);
}

// With a largest ID of 57 the generator is set to 57, and the next draw in steps of one gives 58.
// The table must already exist, so in the schema an added table has to stand before its generator.
void startAfterLargestId(Connection& connection, const QString& generator)
{
    const auto table = tableOfGenerator().find(generator);
    if (table == tableOfGenerator().end())
        return;
    const QVariant largest = connection.scalar(QStringLiteral("SELECT MAX(ID) FROM %1").arg(table->second));
    // MAX over an empty table is NULL; the new generator then stays at its starting value.
    if (!largest.isNull() && largest.isValid())
        connection.execute(QStringLiteral("SET GENERATOR %1 TO %2").arg(generator).arg(largest.toLongLong()));
}

QString addedLine(const CreatedObject& object)
{
    if (object.kind == QLatin1String("TABLE"))
        return QStringLiteral("tabela %1 criada").arg(object.name);
    if (object.kind == QLatin1String("SEQUENCE"))
        return QStringLiteral("gerador %1 criado").arg(object.name);
    if (object.kind == QLatin1String("INDEX"))
        return QStringLiteral("índice %1 criado").arg(object.name);
    // Only a trigger is left here, since the caller passes none but the four kinds of
    // createdObject.
    return QStringLiteral("gatilho %1 criado").arg(object.name);
}

// In schema order, so a trigger finds the generator it draws from; of the tables, only the ones this system added.
void addMissingObjects(Connection& connection, const QStringList& schema, QStringList& done)
{
    for (const QString& statement : schema) {
        const CreatedObject object = createdObject(statement);
        // A statement of no known kind gives false here, and the test below then stops before
        // exists() is asked about an empty kind.
        const bool created = object.kind == QLatin1String("TABLE") ? isAddedTable(object) : !object.kind.isEmpty();
        if (!created || exists(connection, object))
            continue;
        connection.execute(statement);
        // Only a generator made just now is set. One that was already there keeps its value, which
        // may rightly be above the largest ID left in the table.
        if (object.kind == QLatin1String("SEQUENCE"))
            startAfterLargestId(connection, object.name);
        done << addedLine(object);
    }
}

} // namespace

// The steps are not one transaction: a failure midway leaves the earlier ones in place, and a new
// run goes on from there. Columns are added before the other objects, so that an index or trigger
// made later can refer to them. An empty list means there was nothing to change.
QStringList upgradeDatabase(Connection& connection)
{
    const QStringList schema = schemaStatements();
    refuseMissingTables(connection, schema);
    QStringList done;
    // The wider column is committed first: Firebird applies a column's new type only at commit.
    widenPasswordColumn(connection, schema, done);
    addMissingColumns(connection, schema, done);
    hashClearPasswords(connection, done);
    addMissingObjects(connection, schema, done);
    // The help describes this system's windows; the installation's own password for the delivered operator.
    if (replaceEarlierHelpTopics(connection, Settings().defaultOperatorPassword()))
        done << QStringLiteral("tópicos da ajuda trocados pelos deste sistema");
    return done;
}

// The upgrade runs as the prepare step of restoreDatabase. A local database is therefore upgraded
// under its temporary name, and an upgrade that throws leaves the current one in its place. On a
// server the new database is dropped instead.
QStringList importBackup(const RestoreRequest& request, const ProgressLine& progress)
{
    QStringList done;
    restoreDatabase(
        request,
        [&](const QString& restored) {
            // Lives only inside the callback, so the attachment is gone, even after an exception,
            // before the restored database is renamed or dropped.
            Connection connection;
            connection.setDatabaseName(restored);
            connection.setPassword(request.password);
            connection.open();
            done = upgradeDatabase(connection);
            connection.close();
        },
        progress);
    return done;
}

} // namespace zelmar
