/*
 * Names, checks and creates the database user that workstations connect as. A name is either given
 * or derived from the database file, and passes the same checks before it goes into a statement.
 * Creation then runs in a fixed order: refuse an existing user, create the new one, look whether
 * it is really there, and grant it rights on each table and generator found in the catalogue.
 */
#include "data/WorkstationUser.h"

#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace zelmar {

bool isValidDatabaseUserName(const QString& name)
{
    // One letter plus up to 30 further characters makes the limit of 31.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,30}$"));
    return identifier.match(name).hasMatch();
}

QString workstationUserNameProblem(const QString& name)
{
    if (!isValidDatabaseUserName(name))
        return QStringLiteral("Nome de usuário do banco inválido: %1 (use letras, dígitos e _, começando por uma "
                              "letra, até 31)")
            .arg(name);
    // Compared in upper case because the server folds unquoted names: "sysdba" would be the same
    // user.
    if (name.toUpper() == QLatin1String("SYSDBA"))
        return QStringLiteral("O usuário das estações não pode ser o administrador do servidor (SYSDBA)");
    return {};
}

void requireWorkstationUserName(const QString& name)
{
    const QString problem = workstationUserNameProblem(name);
    if (!problem.isEmpty())
        throw ZelmarError(problem + QStringLiteral(": dê outro nome com --user NOME. Nada foi criado."));
}

QString defaultWorkstationUser(const QString& databasePath)
{
    // "minha-loja.v2.fdb" loses only its last suffix and becomes ZELMAR_MINHA_LOJA_V2. The prefix
    // also gives "2024.fdb" a name that starts with a letter, and a name already starting with
    // ZELMAR does not get it twice.
    QString name = QFileInfo(databasePath).completeBaseName().toUpper();
    name.replace(QRegularExpression(QStringLiteral("[^A-Z0-9_]")), QStringLiteral("_"));
    if (!name.startsWith(QLatin1String("ZELMAR")))
        name.prepend(QStringLiteral("ZELMAR_"));
    return name.left(31);
}

QString newDatabasePassword()
{
    // Leaves out I, O, l, 0 and 1, which are easily misread when typed by hand. It must stay free
    // of quotes, which grantWorkstationUser refuses.
    static const QLatin1StringView alphabet("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString password;
    for (int i = 0; i < 24; ++i)
        password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(alphabet.size()))]);
    return password;
}

namespace {

bool databaseUserExists(Connection& admin, const QString& name)
{
    // The server keeps unquoted names in upper case, so the parameter is folded to match them.
    return admin.scalar(QStringLiteral("SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME = :NOME"),
                        {{QStringLiteral("NOME"), name.toUpper()}})
               .toInt()
        > 0;
}

// The names a catalogue query lists, trimmed (the system tables pad them).
QStringList catalogueNames(Connection& admin, const QString& sql)
{
    QStringList names;
    QSqlQuery query = admin.execute(sql);
    while (query.next())
        names << query.value(0).toString().trimmed();
    // next() returns false at the end of the rows and on a failure alike; without this test a
    // broken read would pass for a short list.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return names;
}

} // namespace

void requireNewDatabaseUser(Connection& admin, const QString& name)
{
    if (databaseUserExists(admin, name))
        throw ZelmarError(QStringLiteral("O servidor já tem o usuário %1 (talvez o das estações de outra base de "
                                         "dados): a senha dele não foi mudada e nenhuma base foi criada.\n"
                                         "Dê outro nome ao usuário desta base com --user NOME.")
                              .arg(name.toUpper()));
}

void grantWorkstationUser(Connection& admin, const DatabaseAccount& account)
{
    // Statements about users and rights take no parameters: the name is checked to be a plain identifier
    // and the password may not hold a quote, so neither can change what the statement does.
    requireWorkstationUserName(account.user);
    if (account.password.isEmpty() || account.password.contains(QLatin1Char('\'')))
        throw ZelmarError(QStringLiteral("A senha do usuário do banco não pode ser vazia nem conter aspas"));
    // From here on the folded name is used, the form in which the catalogue lists the user.
    const QString user = account.user.toUpper();
    requireNewDatabaseUser(admin, user);

    admin.execute(QStringLiteral("CREATE USER %1 PASSWORD '%2' USING PLUGIN Srp").arg(user, account.password));
    // The server decides on a user at commit, and the driver does not report a refusal there: look.
    if (!databaseUserExists(admin, user))
        throw ZelmarError(QStringLiteral("O servidor não criou o usuário %1: confira se a senha dada é a do "
                                         "administrador (SYSDBA).").arg(user));
    // Views are left out by their RDB$VIEW_BLR and system tables by their flag. The grants cover
    // the tables that exist now; one created later needs its own.
    const QStringList tables = catalogueNames(
        admin, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
    for (const QString& table : tables)
        admin.execute(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON TABLE %1 TO USER %2").arg(table, user));
    // Drawing an identifier needs USAGE on the generator, a right that the table grants do not
    // include.
    const QStringList generators = catalogueNames(
        admin, QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    for (const QString& generator : generators)
        admin.execute(QStringLiteral("GRANT USAGE ON SEQUENCE %1 TO USER %2").arg(generator, user));
}

} // namespace zelmar
