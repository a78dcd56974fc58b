#pragma once

#include <QString>

namespace zelmar {

class Connection;

// The database user the workstations connect as on a server, instead of the server's administrator.
struct DatabaseAccount {
    QString user;
    QString password;
};

// A user name the server takes unquoted: a letter, then letters, digits or '_', at most 31 in all.
bool isValidDatabaseUserName(const QString& name);
// What keeps the name from being a workstation user's (not valid, or the administrator, SYSDBA in any case);
// empty when it may be one.
QString workstationUserNameProblem(const QString& name);
// Throws ZelmarError, naming --user, when workstationUserNameProblem finds one.
void requireWorkstationUserName(const QString& name);
// The workstation user of a database when none is named: after the database's file name, so that each
// database of a server has its own ("zelmar.fdb" gives ZELMAR, "loja2.fdb" ZELMAR_LOJA2).
QString defaultWorkstationUser(const QString& databasePath);
// Throws ZelmarError, naming --user, when the server already has a user of that name: its password is never
// changed unasked (`admin` is attached as the server's administrator).
void requireNewDatabaseUser(Connection& admin, const QString& name);
// A fresh password for such a user: 24 letters and digits from the system's random source.
QString newDatabasePassword();

// Makes the user and grants it what the application does on this system's tables and generators: read, insert,
// change and delete rows, draw identifiers. It gets no right to create, change or drop anything. A user the
// server already has is refused, never given a new password: other databases' workstations may connect as it.
// `admin` is attached to the database as the server's administrator.
void grantWorkstationUser(Connection& admin, const DatabaseAccount& account);

} // namespace zelmar
