// Installation tool: creates the database the application works on.
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/DatabaseCreator.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const zelmar::Settings settings;
    if (args.value(0) == QLatin1String("path") && args.size() == 1) {
        out << settings.databasePath() << Qt::endl;
        return 0;
    }
    if (args.value(0) == QLatin1String("create") && args.size() <= 2) {
        const QString database = args.size() == 2 ? args[1] : settings.databasePath();
        try {
            zelmar::createDatabase(database, settings);
        } catch (const zelmar::ZelmarError& e) {
            err << e.text() << Qt::endl;
            return 1;
        }
        out << "Banco de dados criado: " << database << Qt::endl;
        return 0;
    }
    err << "uso: zelmar-admin create [BANCO]   cria o banco de dados (caminho local ou servidor:caminho)\n"
           "     zelmar-admin path             mostra o caminho do banco de dados da instalação" << Qt::endl;
    return 2;
}
