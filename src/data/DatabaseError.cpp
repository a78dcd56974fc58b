/*
 * Turns Firebird's error texts into exceptions and into Portuguese advice for the user. The cause
 * is recognised by searching the engine's English message for known phrases, so a new case means
 * adding a phrase here. A DatabaseError keeps the engine's text apart from the words shown, and
 * its checks read only the engine's text. Wrapping an error in new words therefore does not change
 * how it is classified.
 */
#include "data/DatabaseError.h"

namespace zelmar {

namespace {

// Without words the engine's text stands alone, with no heading above it.
QString withEngineText(const QString& words, const QString& engineText)
{
    return words.isEmpty() ? engineText : words + QStringLiteral("\n\nMensagem do banco de dados:\n") + engineText;
}

} // namespace

// The base class receives the joined text for display; the two parts are also kept singly, so that
// changeNotSaved can put new words on the same engine text.
DatabaseError::DatabaseError(const QString& words, const QString& engineText)
    : ZelmarError(withEngineText(words, engineText)), words_(words), engineText_(engineText)
{
}

DatabaseError DatabaseError::from(const QSqlError& error)
{
    // The server's own message is preferred; the driver's general text serves when the server sent
    // none, as can happen when the failure lies in the client.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    // Built without words first, so that the class's own checks can run on the text. A lost
    // connection is tested before a refused permission and wins if both phrases appear.
    const DatabaseError raw(text);
    if (raw.isConnectionLost())
        return DatabaseError(QStringLiteral("A conexão com o servidor do banco de dados caiu (servidor desligado ou "
                                            "reiniciado, ou rede interrompida).\n"
                                            "Verifique se o servidor está ligado e a rede funciona e repita o que "
                                            "estava fazendo: a conexão é refeita na próxima ação."),
                             text);
    if (raw.isPermissionRefused())
        return DatabaseError(QStringLiteral("O usuário do banco de dados desta estação não tem permissão nesta base "
                                            "de dados: ela não é a base para a qual ele foi criado (a estação está "
                                            "ligada à base errada?).\n"
                                            "Confira o servidor em \"6-Setup\", \"E-Setup Configura Rede (IP "
                                            "Servidor)\", ou junte a estação ao servidor com \"zelmar-admin join "
                                            "servidor:caminho\"."),
                             text);
    return raw;
}

// Finds a phrase anywhere in the message, since Firebird often strings several lines into one
// text. An empty list gives false.
bool mentionsAny(const QString& message, const QStringList& phrases)
{
    for (const QString& phrase : phrases)
        if (message.contains(phrase, Qt::CaseInsensitive))
            return true;
    return false;
}

// Firebird may report the same clash between two transactions under any of these phrases,
// depending on how the transaction waits. refusalInWords looks for the same three conditions, so
// the two lists should stay in step.
bool DatabaseError::isUpdateConflict() const
{
    return mentionsAny(engineText_, {QStringLiteral("update conflicts with concurrent update"), QStringLiteral("deadlock"),
                                QStringLiteral("lock conflict")});
}

// The phrases cover an attachment that broke in use, one the server shut down, and a network
// request that could not be made.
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
    return mentionsAny(engineText_, signs);
}

bool DatabaseError::isPermissionRefused() const
{
    return mentionsAny(engineText_, {QStringLiteral("no permission for")});
}

// The first sign found in table order decides, so a narrower phrase belongs above a broader one. A
// message with both "deadlock" and "update conflicts" gets the same sentence either way.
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
    // The sentences are stored as plain bytes and read as UTF-8, which keeps their accents intact.
    for (const Sign& sign : signs)
        if (databaseText.contains(sign.text, Qt::CaseInsensitive))
            return QString::fromUtf8(sign.words);
    // Empty tells the caller to fall back on the database's own text.
    return QString();
}

// Takes only the engine's text from the cause. Its words would promise a reconnection under a
// message that says the change was lost. The result still answers true to isConnectionLost when
// the cause did.
DatabaseError changeNotSaved(const DatabaseError& cause)
{
    return DatabaseError(QStringLiteral("A conexão com o banco de dados foi perdida (servidor reiniciado ou rede "
                                        "interrompida) e a última alteração NÃO foi gravada.\n"
                                        "Confira os dados na tela e grave de novo."),
                         cause.engineText());
}

// Expects the bare database message, because the constructor adds the words and the heading
// itself.
DatabaseError connectionNotRestored(const QString& databaseText)
{
    return DatabaseError(QStringLiteral("A conexão com o banco de dados foi perdida e não pôde ser refeita.\n"
                                        "Verifique se o servidor está ligado e a rede funciona, e tente de novo."),
                         databaseText);
}

} // namespace zelmar
