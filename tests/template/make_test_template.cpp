// Creates the template database every data test copies: the installation's database, with the delivered
// operator's password hashed at the tests' low cost, and no help topics (the help tests bring their own).
#include "core/PasswordHash.h"
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/DatabaseCreator.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: make_test_template FILE" << Qt::endl;
        return 2;
    }
    zelmar::setPasswordHashCost(zelmar::PasswordHashCost::Minimal);
    try {
        zelmar::createDatabase(args[1], zelmar::Settings());
        zelmar::Connection connection;
        connection.setDatabaseName(args[1]);
        connection.setPassword(zelmar::Settings().databasePassword());
        connection.open();
        connection.execute(QStringLiteral("DELETE FROM AJUDA"));
    } catch (const zelmar::ZelmarError& e) {
        QTextStream(stderr) << e.text() << Qt::endl;
        return 1;
    }
    return 0;
}
