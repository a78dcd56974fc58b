#include "AdminPassword.h"

#include "core/ZelmarError.h"

#include <cstdio>
#include <optional>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace zelmar {

namespace {

// One line from the terminal with the echo off; nothing when stdin is no terminal.
std::optional<QString> readHidden(QTextStream& prompt)
{
    if (!isatty(STDIN_FILENO))
        return std::nullopt;
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::string line;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
        line += char(c);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    prompt << Qt::endl;
    return QString::fromLocal8Bit(line.c_str());
}

} // namespace

QString serverAdminPassword(const QString& host, QTextStream& prompt)
{
    const QString fromEnvironment = qEnvironmentVariable("ISC_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    prompt << "Senha do administrador (SYSDBA) do servidor Firebird em " << host << ": " << Qt::flush;
    const std::optional<QString> typed = readHidden(prompt);
    if (!typed || typed->isEmpty())
        throw ZelmarError(QStringLiteral("Sem a senha do SYSDBA do servidor: digite-a quando pedida ou ponha-a em "
                                         "ISC_PASSWORD."));
    return *typed;
}

} // namespace zelmar
