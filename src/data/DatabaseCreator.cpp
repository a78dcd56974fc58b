/*
 * Builds a new Firebird database from the built-in schema script and fills in its first rows. The
 * database is made through the raw Firebird API, since there is nothing to connect to yet; then an
 * ordinary Connection runs the schema statements one by one and inserts the rows. A failure after
 * the database exists drops it again. The script splitter also serves the upgrade code, which
 * reads column declarations out of the statements it returns.
 */
#include "data/DatabaseCreator.h"

#include "core/PasswordHash.h"
#include "core/ServerAddress.h"
#include "core/Settings.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/DatabaseRestore.h"
#include "data/EmbeddedLock.h"
#include "data/FirebirdHandle.h"
#include "data/HelpTopics.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <ibase.h>

namespace zelmar {

namespace {

// Doubles each apostrophe, so that a path or password holding one does not end the literal early:
// D'Avila becomes 'D''Avila'.
QString quotedLiteral(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

void createEmptyDatabase(const QString& databaseName, const QString& password)
{
    const QByteArray statement = (QStringLiteral("CREATE DATABASE ") + quotedLiteral(databaseName)
                                  + QStringLiteral(" USER 'SYSDBA' PASSWORD ") + quotedLiteral(password)
                                  + QStringLiteral(" PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252"))
                                     .toUtf8();
    useEmbeddedLockFolder();
    ISC_STATUS_ARRAY status{};
    // Both handles start at 0 because no database is attached yet; CREATE DATABASE fills in the
    // first, which is detached below so that the Connection can open its own.
    isc_db_handle database = 0;
    isc_tr_handle transaction = 0;
    if (isc_dsql_execute_immediate(status, &database, &transaction, 0, statement.constData(), SQL_DIALECT_V6, nullptr))
        throw DatabaseError(firebirdStatusText(status));
    isc_detach_database(status, &database);
}

QString schemaScript()
{
    QFile file(QStringLiteral(":/db/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw ZelmarError(QStringLiteral("O esquema do banco de dados não está disponível"));
    return QString::fromUtf8(file.readAll());
}

// The schema, the first rows and the workstation user of a database just made.
void fillNewDatabase(Connection& connection, const Settings& settings, const DatabaseCreation& how)
{
    // A user name the server already has stops everything before the schema is written.
    if (how.workstationUser)
        requireNewDatabaseUser(connection, how.workstationUser->user);
    for (const QString& statement : schemaStatements())
        connection.execute(statement);

    connection.execute(QStringLiteral("INSERT INTO EMPRESA (EMPRESA, ENDERECO, CIDADE, ESTADO, SCL5) "
                                      "VALUES (:NOME, :ENDERECO, :CIDADE, :ESTADO, 0)"),
                       {{QStringLiteral("NOME"), settings.companyName()},
                        {QStringLiteral("ENDERECO"), settings.companyAddress()},
                        {QStringLiteral("CIDADE"), settings.companyCity()},
                        {QStringLiteral("ESTADO"), settings.companyState()}});
    // The ID comes from a generator the schema creates, so this must follow the schema statements.
    // The password is stored as a hash, never in clear.
    connection.execute(QStringLiteral("INSERT INTO TESSINA (ID, NOME, SENHA, MASTER, CODVEND) "
                                      "VALUES (:ID, 'TESSINA', :SENHA, 'S', 127)"),
                       {{QStringLiteral("ID"), connection.drawId(QStringLiteral("SENHA"))},
                        {QStringLiteral("SENHA"), hashPassword(settings.defaultOperatorPassword())}});
    writeDeliveredHelpTopics(connection, settings.defaultOperatorPassword());
    if (how.workstationUser)
        grantWorkstationUser(connection, *how.workstationUser);
}

} // namespace

// Gathers lines until one ends with the current terminator. After "SET TERM ^ ;" the terminator is
// "^", so the semicolons inside a trigger body no longer split it; "SET TERM ; ^" changes it back.
// The SET TERM lines themselves are not returned, since they are isql commands that the server
// does not know.
QStringList splitSqlScript(const QString& script)
{
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString pending;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        // Only lines that are wholly a comment are dropped. A blank line inside a statement is
        // kept.
        if (trimmed.startsWith(QLatin1String("--")) || (pending.isEmpty() && trimmed.isEmpty()))
            continue;
        const auto term = setTerm.match(trimmed);
        if (term.hasMatch() && term.captured(2) == terminator) {
            terminator = term.captured(1);
            continue;
        }
        // The line break is kept because schemaColumnType in the upgrade code finds a column by
        // its own line.
        pending += line + QLatin1Char('\n');
        // A terminator counts only at the end of a line; one in the middle leaves the statement
        // open.
        if (trimmed.endsWith(terminator)) {
            QString statement = pending.trimmed();
            statement.chop(terminator.size());
            statements << statement.trimmed();
            pending.clear();
        }
    }
    // A last statement without a terminator is still returned.
    if (!pending.trimmed().isEmpty())
        statements << pending.trimmed();
    return statements;
}

QStringList schemaStatements() { return splitSqlScript(schemaScript()); }

void createDatabase(const QString& databaseName, const Settings& settings, const DatabaseCreation& how)
{
    // A server's files cannot be looked up from here; there it is CREATE DATABASE itself that
    // fails on an existing file.
    if (isLocalDatabase(databaseName) && QFileInfo::exists(databaseName))
        throw ZelmarError(QStringLiteral("O banco de dados %1 já existe; nada foi alterado.").arg(databaseName));
    if (how.workstationUser)
        requireWorkstationUserName(how.workstationUser->user);
    const QString adminPassword = how.adminPassword.isEmpty() ? settings.databasePassword() : how.adminPassword;
    // Stays outside the try block: if this fails because the database already exists, the cleanup
    // below must not drop somebody's data.
    createEmptyDatabase(databaseName, adminPassword);
    // What is made from here on is one database: a failure drops it, so it can simply be made again.
    Connection connection;
    try {
        connection.setDatabaseName(databaseName);
        connection.setPassword(adminPassword);
        connection.open();
        fillNewDatabase(connection, settings, how);
        connection.close();
    } catch (...) {
        // Closed before the drop, because Firebird refuses to drop a database that still has
        // another attachment.
        connection.close();
        dropDatabaseQuietly(databaseName, adminPassword);
        throw;
    }
}

} // namespace zelmar
