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
// A fresh password for such a user: 24 letters and digits from the system's random source.
QString newDatabasePassword();

// Makes the user (or gives an existing one the new password) and grants it what the application does on
// this system's tables and generators: read, insert, change and delete rows, draw identifiers. It gets no
// right to create, change or drop anything. `admin` is attached to the database as the server's administrator.
void grantWorkstationUser(Connection& admin, const DatabaseAccount& account);

} // namespace zelmar
