/*
 * Builds the Portuguese texts shown when the database cannot be opened. openFailureText first sets
 * apart a lock folder failure, which has its own text; for the rest it joins the database name,
 * the engine's message and the advice whatToDo picks from phrases in that message.
 * serverNotConfiguredText covers the case where no server is configured and so no engine message
 * exists.
 */
#include "data/OpenFailure.h"

#include "data/DatabaseError.h"
#include "data/EmbeddedLock.h"

#include <QStringList>

namespace zelmar {

namespace {
// Picks the advice by searching the engine's message for known phrases. The tests run from top to
// bottom and the first hit wins, so a message with both "Permission denied" and "not found" gets
// the permission advice. A new phrase has to be placed with that order in mind.
QString whatToDo(const QString& message)
{
    if (mentionsAny(message, {QStringLiteral("already opened"), QStringLiteral("database is in use"),
                           QStringLiteral("lock time-out"), QStringLiteral("object is in use")}))
        return QStringLiteral("Outra cópia do programa já está usando esta base de dados neste computador.\n"
                              "Feche a outra cópia e abra o programa de novo.");
    if (mentionsAny(message, {QStringLiteral("no permission for read-write access"),
                           QStringLiteral("Permission denied")}))
        return QStringLiteral("O usuário deste computador não tem permissão para gravar no arquivo da base de dados "
                              "(ele está só para leitura).\n"
                              "Peça a quem cuida do computador que dê a este usuário permissão de leitura e gravação "
                              "no arquivo e na sua pasta, e abra o programa de novo.");
    // "not found" is a broad phrase, so a more specific cause whose message may contain it has to
    // be tested above this one.
    if (mentionsAny(message, {QStringLiteral("No such file"), QStringLiteral("cannot find"),
                           QStringLiteral("not found")}))
        return QStringLiteral("O arquivo da base de dados não foi encontrado.\n"
                              "Verifique a pasta da instalação (ZELMAR_HOME) ou crie uma base nova com "
                              "\"zelmar-admin create\".");
    if (mentionsAny(message, {QStringLiteral("password"), QStringLiteral("user name")}))
        return QStringLiteral("A senha da base de dados está errada.\n"
                              "Corrija \"database/password\" no arquivo zelmar.ini da instalação.");
    if (mentionsAny(message, {QStringLiteral("not a valid database"), QStringLiteral("unsupported on-disk"),
                           QStringLiteral("database file appears corrupt"), QStringLiteral("wrong page type")}))
        return QStringLiteral("O arquivo não é uma base de dados válida ou está danificado.\n"
                              "Restaure a última cópia de segurança da base de dados.");
    // Reached when no phrase matched, so the advice stays general; the operator still sees the
    // engine's own message above it.
    return QStringLiteral("Verifique se o Firebird 3 está instalado e se o arquivo pode ser lido, e abra o "
                          "programa de novo.");
}
} // namespace

QString serverNotConfiguredText(const QString& databaseUser)
{
    // %1 takes the database user, so the operator can find the entry in zelmar.ini.
    return QStringLiteral("Esta estação trabalha num banco de um servidor (usuário %1 no zelmar.ini), mas nenhum "
                          "servidor está configurado; nenhuma base local foi criada no lugar da do servidor.\n"
                          "Junte a estação ao servidor com: zelmar-admin join servidor:caminho")
        .arg(databaseUser);
}

QString openFailureText(const QString& databaseName, const QString& databaseMessage)
{
    // The file is not at fault then: the engine could not start on it.
    if (isLockFolderFailure(databaseMessage))
        return QStringLiteral("%1\n\nMensagem da base de dados:\n%2").arg(lockFolderFailureText(), databaseMessage.trimmed());
    // One arg call with three texts fills the places in a single pass. With chained calls, a "%2"
    // or "%3" inside a path or an engine message would itself be replaced. The message is trimmed
    // for display only; whatToDo searches it whole.
    return QStringLiteral("Não foi possível abrir a base de dados\n%1\n\nMensagem da base de dados:\n%2\n\n%3")
        .arg(databaseName, databaseMessage.trimmed(), whatToDo(databaseMessage));
}

} // namespace zelmar
