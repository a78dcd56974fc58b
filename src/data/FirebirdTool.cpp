/*
 * Runs Firebird's command-line programs as child processes and turns a failure into a message the
 * operator can act on. runFirebirdTool starts the program with its login in the environment,
 * gathers the output line by line until the program ends, and returns the lines or throws
 * ZelmarError. On failure the gathered lines go through failureText, which drops the noise and
 * asks firebirdFailureAdvice for a remedy. The remedy is found by searching the message for known
 * phrases in a fixed order, because one message can match several groups.
 */
#include "data/FirebirdTool.h"

#include "core/ServerAddress.h"
#include "core/ZelmarError.h"
#include "data/DatabaseError.h"
#include "data/EmbeddedLock.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <csignal>

#include <sys/prctl.h>

namespace zelmar {

namespace {

// Expects trimmed lines, as runFirebirdTool gathers them, since it tests how a line starts. Of
// "gbak:readied database", "gbak: ERROR:Backup incomplete" and "gbak:Exiting before completion due
// to errors", the second alone is kept.
QString failureText(const QString& tool, const QStringList& output, const FailureContext& context)
{
    QStringList lines;
    // gbak's own progress lines say nothing about the failure.
    for (const QString& line : output)
        if (!line.contains(QLatin1String("Exiting before completion"))
            && (!line.startsWith(QLatin1String("gbak:")) || line.contains(QLatin1String("ERROR"))))
            lines << line;
    const QString message = lines.join(QLatin1Char('\n')).trimmed();
    const QString advice = firebirdFailureAdvice(message, context);
    QString text = QStringLiteral("%1 não terminou o trabalho.\n\nMensagem do Firebird:\n%2").arg(tool, message);
    if (!advice.isEmpty())
        text += QStringLiteral("\n\n") + advice;
    return text;
}

} // namespace

bool isDatabaseInUse(const QString& message)
{
    return mentionsAny(message,
                    {QStringLiteral("already opened"), QStringLiteral("database is in use"),
                     QStringLiteral("lock time-out"), QStringLiteral("object is in use"), QStringLiteral("shutdown")});
}

// runFirebirdTool takes the answer as whose and uses it for the wording of a refused login; it
// does not pick the password itself.
PasswordOf passwordOwnerFor(const QString& databaseName)
{
    return isLocalDatabase(databaseName) ? PasswordOf::Installation : PasswordOf::ServerAdministrator;
}

bool isServerNotAnswering(const QString& message)
{
    return mentionsAny(message,
                       {QStringLiteral("Unable to complete network request"), QStringLiteral("Connection refused"),
                        QStringLiteral("Failed to establish a connection"), QStringLiteral("Connection timed out")});
}

// The first group that matches wins. "Backup incomplete" gives the cut-copy advice when
// context.readingBackup is true and the full-disk advice otherwise; "unexpected end of file" gives
// the cut-copy advice when reading and otherwise falls through to the not-a-backup advice. With no
// match the result is empty, and failureText then shows the message alone.
QString firebirdFailureAdvice(const QString& message, const FailureContext& context)
{
    if (isLockFolderFailure(message))
        return lockFolderFailureText();
    if (isDatabaseInUse(message))
        return QStringLiteral("Outro programa está usando esta base de dados neste computador (o Zelmar aberto?).\n"
                              "Feche-o e tente de novo; com várias estações, use a base pelo servidor.");
    if (mentionsAny(message, {QStringLiteral("already exists")}))
        return QStringLiteral(
            "Já existe uma base de dados nesse caminho; ela não foi alterada. Escolha um caminho novo.");
    // gbak stops with "Backup incomplete" when its file ends: a disk full while writing, a cut file when reading.
    if (context.readingBackup
        && mentionsAny(message, {QStringLiteral("Backup incomplete"), QStringLiteral("unexpected end of file")}))
        return QStringLiteral("A cópia de segurança está incompleta: o arquivo acaba antes do fim da cópia (ela foi "
                              "interrompida ou copiada pela metade). Use outra cópia.");
    // Must stay below the readingBackup test: above it, a cut copy would be reported as a full
    // disk.
    if (mentionsAny(message,
                 {QStringLiteral("No space left"), QStringLiteral("disk full"), QStringLiteral("Backup incomplete")}))
        return QStringLiteral("O disco está cheio. Libere espaço ou escolha outra pasta e tente de novo.");
    if (isServerNotAnswering(message))
        return QStringLiteral("O servidor Firebird não respondeu. Verifique se ele está ligado e acessível pela rede "
                              "(porta 3050) e tente de novo.");
    if (mentionsAny(message, {QStringLiteral("password"), QStringLiteral("user name")}))
        return context.password == PasswordOf::ServerAdministrator
            ? QStringLiteral("A senha do administrador (SYSDBA) do servidor Firebird está errada.\n"
                             "Repita o comando com a senha certa (digitada quando pedida, ou em ISC_PASSWORD); "
                             "a senha das estações, no zelmar.ini, não tem nada com isso e não foi alterada.")
            : QStringLiteral("A senha da base de dados está errada.\n"
                             "Corrija \"database/password\" no arquivo zelmar.ini da instalação.");
    if (mentionsAny(message,
                 {QStringLiteral("expected backup"), QStringLiteral("cannot open backup file"),
                  QStringLiteral("backup file appears corrupt"), QStringLiteral("unexpected end of file"),
                  QStringLiteral("not a valid backup")}))
        return QStringLiteral("O arquivo não é uma cópia de segurança do Firebird ou está incompleto.");
    if (mentionsAny(message, {QStringLiteral("Permission denied"), QStringLiteral("no permission")}))
        return QStringLiteral("O usuário deste computador não tem permissão para ler ou gravar o arquivo ou a sua "
                              "pasta.");
    if (mentionsAny(message, {QStringLiteral("No such file"), QStringLiteral("not found")}))
        return QStringLiteral("O arquivo ou a pasta não foi encontrado. Verifique o caminho.");
    if (mentionsAny(message,
                 {QStringLiteral("not a valid database"), QStringLiteral("unsupported on-disk"),
                  QStringLiteral("database file appears corrupt"), QStringLiteral("wrong page type")}))
        return QStringLiteral("O arquivo não é uma base de dados válida ou está danificado.");
    return {};
}

// Blocks until the tool ends, with no time limit once it has started, and calls progress on the
// calling thread.
QStringList runFirebirdTool(const QString& tool, const QStringList& arguments, const QString& password,
                            PasswordOf whose, const ProgressLine& progress)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        throw ZelmarError(QStringLiteral("O programa %1 do Firebird não está instalado.\n"
                                         "Instale o pacote firebird3.0-utils (scripts/install-deps o instala).")
                              .arg(tool));
    // A tool working on a local file shares this process's lock folder.
    useEmbeddedLockFolder();
    QProcess process;
    // Copied after useEmbeddedLockFolder, since the tool learns the lock folder from this
    // environment. The inserts below replace an inherited ISC_USER or ISC_PASSWORD for the child
    // alone.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    environment.insert(QStringLiteral("ISC_PASSWORD"), password);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // gbak asks on its input for another volume when the disk is full; with nothing to read it gives up.
    process.setStandardInputFile(QProcess::nullDevice());
    // A killed run must not leave gbak writing on under a name nobody holds any more.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        throw ZelmarError(QStringLiteral("O programa %1 não pôde ser iniciado: %2").arg(tool, process.errorString()));

    QStringList output;
    // Takes complete lines; a partly arrived one stays in the process's buffer until its newline
    // comes. Blank lines are dropped before progress sees them.
    const auto readLines = [&] {
        while (process.canReadLine()) {
            const QString line = QString::fromLocal8Bit(process.readLine()).trimmed();
            if (line.isEmpty())
                continue;
            output << line;
            if (progress)
                progress(line);
        }
    };
    // waitForReadyRead returns when output arrives or the process ends, so its result is not
    // needed: the state ends the loop.
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(-1);
        readLines();
    }
    // A quick tool may have ended before the loop was entered, with its lines still in the buffer.
    readLines();
    // Text after the last newline is not reported by canReadLine; read here, an error that ends
    // without one still reaches the message.
    const QString rest = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (!rest.isEmpty())
        output << rest;
    // A tool ended by a signal may print nothing about it. This line has no gbak prefix, so
    // failureText keeps it.
    if (process.exitStatus() != QProcess::NormalExit)
        output << QStringLiteral("(o programa foi interrompido antes de terminar)");
    // The exit code has a meaning after a normal exit alone, hence both tests. contains compares
    // whole arguments: "-c" or "-rep", gbak's switches for restoring, sets readingBackup, and a
    // run with "-b" leaves it false.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw ZelmarError(failureText(
            tool, output,
            {whose, arguments.contains(QLatin1String("-c")) || arguments.contains(QLatin1String("-rep"))}));
    return output;
}

} // namespace zelmar
