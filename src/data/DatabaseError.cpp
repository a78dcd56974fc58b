#include "data/DatabaseError.h"

namespace zelmar {

DatabaseError DatabaseError::from(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return DatabaseError(text);
}

bool DatabaseError::isUpdateConflict() const
{
    return text().contains(QLatin1String("update conflicts with concurrent update"), Qt::CaseInsensitive)
           || text().contains(QLatin1String("deadlock"), Qt::CaseInsensitive)
           || text().contains(QLatin1String("lock conflict"), Qt::CaseInsensitive);
}

bool DatabaseError::isConnectionLost() const
{
    static const QLatin1String signs[] = {
        QLatin1String("connection lost"),
        QLatin1String("connection shutdown"),
        QLatin1String("error reading data from the connection"),
        QLatin1String("error writing data to the connection"),
        QLatin1String("unable to complete network request"),
        QLatin1String("invalid database handle"),
        QLatin1String("killed by database administrator"),
    };
    for (const QLatin1String& sign : signs)
        if (text().contains(sign, Qt::CaseInsensitive))
            return true;
    return false;
}

DatabaseError changeNotSaved(const DatabaseError& cause)
{
    return DatabaseError(QStringLiteral("A conexão com o banco de dados foi perdida (servidor reiniciado ou rede "
                                        "interrompida) e a última alteração NÃO foi gravada.\n"
                                        "Confira os dados na tela e grave de novo.\n\n")
                         + cause.text());
}

DatabaseError connectionNotRestored(const QString& databaseText)
{
    return DatabaseError(QStringLiteral("A conexão com o banco de dados foi perdida e não pôde ser refeita.\n"
                                        "Verifique se o servidor está ligado e a rede funciona, e tente de novo.\n\n")
                         + databaseText);
}

} // namespace zelmar
