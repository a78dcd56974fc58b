/*
 * Obtains passwords without showing them. The administrator's comes from the environment if it is
 * set there and is asked for otherwise, while a workstation user's is always asked for; both treat
 * an empty answer as a failure and throw.
 */
#include "AdminPassword.h"

#include "core/ZelmarError.h"

#include <cstdio>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace zelmar {

namespace {

// One line from the input: typed on the terminal with the echo off, or piped in. Empty when there is none.
QString readSecret(const QString& question, QTextStream& prompt)
{
    // Piped input has no echo to turn off, so the question and the terminal settings are skipped
    // for it.
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        prompt << question << Qt::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH also discards what was typed before the question, so stray keys do not become
        // part of the password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    // c is an int because EOF must stay distinct from every character value.
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
        line += char(c);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The Enter that ended the line was not echoed, so the line break is written here.
        prompt << Qt::endl;
    }
    return QString::fromLocal8Bit(line.c_str());
}

} // namespace

QString serverAdminPassword(const QString& host, QTextStream& prompt)
{
    const QString fromEnvironment = qEnvironmentVariable("ISC_PASSWORD");
    // A variable that is set but empty counts as not set.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString typed =
        readSecret(QStringLiteral("Senha do administrador (SYSDBA) do servidor Firebird em %1: ").arg(host), prompt);
    if (typed.isEmpty())
        throw ZelmarError(QStringLiteral("Sem a senha do SYSDBA do servidor: digite-a quando pedida ou ponha-a em "
                                         "ISC_PASSWORD."));
    return typed;
}

QString workstationUserPassword(const QString& user, QTextStream& prompt)
{
    const QString typed = readSecret(
        QStringLiteral("Senha do usuário %1 do banco (database/password no zelmar.ini da estação que criou o banco): ")
            .arg(user),
        prompt);
    if (typed.isEmpty())
        throw ZelmarError(QStringLiteral("Sem a senha do usuário %1 do banco: digite-a quando pedida. Ela está em "
                                         "database/password no zelmar.ini da estação que criou o banco.")
                              .arg(user));
    return typed;
}

} // namespace zelmar
