#include "data/DatabaseError.h"

namespace zelmar {

DatabaseError DatabaseError::from(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return DatabaseError(text);
}

bool mentionsAny(const QString& message, const QStringList& phrases)
{
    for (const QString& phrase : phrases)
        if (message.contains(phrase, Qt::CaseInsensitive))
            return true;
    return false;
}

bool DatabaseError::isUpdateConflict() const
{
    return mentionsAny(text(), {QStringLiteral("update conflicts with concurrent update"), QStringLiteral("deadlock"),
                                QStringLiteral("lock conflict")});
}

bool DatabaseError::isConnectionLost() const
{
    static const QStringList signs = {
        QStringLiteral("connection lost"),
        QStringLiteral("connection shutdown"),
        QStringLiteral("error reading data from the connection"),
        QStringLiteral("error writing data to the connection"),
        QStringLiteral("unable to complete network request"),
        QStringLiteral("invalid database handle"),
        QStringLiteral("killed by database administrator"),
    };
    return mentionsAny(text(), signs);
}

QString refusalInWords(const QString& databaseText)
{
    struct Sign {
        QLatin1String text;
        const char* words;
    };
    static const Sign signs[] = {
        {QLatin1String("violation of PRIMARY or UNIQUE KEY"), "Já existe outro registro com o mesmo código."},
        {QLatin1String("violation of FOREIGN KEY"),
         "O registro está ligado a outros (produtos, movimentos) e não pode ser mudado ou apagado assim."},
        {QLatin1String("Cannot transliterate character"),
         "Um texto tem um caractere que o banco de dados não pode guardar: apague-o ou troque-o."},
        {QLatin1String("string right truncation"), "Um texto é comprido demais para o seu campo: encurte-o."},
        {QLatin1String("numeric overflow"), "Um número é grande demais para o seu campo: confira-o."},
        {QLatin1String("validation error for column"), "Um campo tem um valor que o banco de dados não aceita."},
        {QLatin1String("lock conflict"), "Outro terminal está alterando o mesmo registro agora: tente de novo em instantes."},
        {QLatin1String("update conflicts"), "Outro terminal está alterando o mesmo registro agora: tente de novo em instantes."},
        {QLatin1String("deadlock"), "Outro terminal está alterando o mesmo registro agora: tente de novo em instantes."},
        {QLatin1String("I/O error"), "O disco do banco de dados está cheio ou não pode ser gravado: libere espaço e tente de novo."},
        {QLatin1String("read-only"), "O banco de dados está só para leitura: peça a quem cuida do computador que libere a gravação."},
    };
    for (const Sign& sign : signs)
        if (databaseText.contains(sign.text, Qt::CaseInsensitive))
            return QString::fromUtf8(sign.words);
    return QString();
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
