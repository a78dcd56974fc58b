/*
 * Reads the help topics delivered with the program and keeps this product line's rows of AJUDA
 * equal to them. deliveredTopics loads the built-in text, parses it and fills in the password; the
 * two writing functions then store the result, one for a new database and one that first compares
 * it with the rows present. openHelpTopics serves the display side and does not touch the
 * delivered text.
 */
#include "data/HelpTopics.h"

#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/Dataset.h"

#include <QFile>
#include <QSqlQuery>
#include <QStringList>

namespace zelmar {

Dataset* openHelpTopics(Connection& connection, const QString& product, QObject* parent)
{
    auto* topics = new Dataset(connection, QStringLiteral("AJUDA"), parent);
    topics->setSql(QStringLiteral("SELECT * FROM AJUDA WHERE PRODUTO = :PRODUTO"));
    topics->setParam(QStringLiteral("PRODUTO"), product);
    topics->setReadOnly(true);
    topics->open();
    return topics;
}

// The text "# nota", "= Vendas", "F2 abre", "= Caixa" gives two topics: Vendas with "F2 abre" and
// Caixa with an empty text. The first line is dropped because no topic is open yet; a "#" line
// further down would be kept as text.
std::vector<HelpTopic> parseHelpTopics(const QString& file)
{
    std::vector<HelpTopic> topics;
    QStringList lines;
    // Closes the topic being read. It must run before the next one is pushed, while back() is
    // still the topic the lines belong to, and once more at the end of the file for the last
    // topic.
    const auto finish = [&] {
        if (!topics.empty())
            topics.back().text = lines.join(QLatin1Char('\n')).trimmed();
        lines.clear();
    };
    for (const QString& line : file.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("= "))) {
            finish();
            topics.push_back({line.mid(2).trimmed(), QString()});
        } else if (!topics.empty()) {
            lines << line;
        }
    }
    finish();
    return topics;
}

namespace {

// This system's topics with the delivered operator's password in them.
std::vector<HelpTopic> deliveredTopics(const QString& operatorPassword)
{
    QFile file(QStringLiteral(":/db/help-topics.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw ZelmarError(QStringLiteral("Os tópicos de ajuda não estão disponíveis"));
    std::vector<HelpTopic> topics = parseHelpTopics(QString::fromUtf8(file.readAll()));
    for (HelpTopic& topic : topics)
        topic.text.replace(QLatin1String("{senha}"), operatorPassword);
    return topics;
}

// Inside a transaction: the topics as this product line's, with identifiers from firstId on.
void insertTopics(Connection& connection, const std::vector<HelpTopic>& topics, int firstId)
{
    // LINHA counts from 1 whatever firstId is: with firstId 40 the first two topics get ID 40 and
    // 41, LINHA 1 and 2.
    int line = 0;
    for (const HelpTopic& topic : topics) {
        connection.executeReused(QStringLiteral("INSERT INTO AJUDA (ID, PRODUTO, LINHA, TOPICO, HISTORICO) "
                                                "VALUES (:ID, 'ZELMAR', :LINHA, :TOPICO, :HISTORICO)"),
                                 {{QStringLiteral("ID"), firstId + line},
                                  {QStringLiteral("LINHA"), line + 1},
                                  {QStringLiteral("TOPICO"), topic.title},
                                  {QStringLiteral("HISTORICO"), topic.text}});
        ++line;
    }
}

// Compares row by row in the order insertTopics numbered them. The test of i guards topics[i] when
// the table has more rows than topics; the final count catches a table with fewer.
bool sameTopics(Connection& connection, const std::vector<HelpTopic>& topics)
{
    QSqlQuery query = connection.execute(
        QStringLiteral("SELECT TOPICO, HISTORICO FROM AJUDA WHERE PRODUTO = 'ZELMAR' ORDER BY LINHA, ID"));
    std::size_t i = 0;
    bool same = true;
    for (; query.next(); ++i)
        same = same && i < topics.size() && query.value(0).toString() == topics[i].title
               && query.value(1).toString() == topics[i].text;
    return same && i == topics.size();
}

} // namespace

// Identifiers start at 1, so the table must not hold other topics yet.
void writeDeliveredHelpTopics(Connection& connection, const QString& operatorPassword)
{
    const std::vector<HelpTopic> topics = deliveredTopics(operatorPassword);
    connection.inTransaction([&] { insertTopics(connection, topics, 1); });
}

bool replaceEarlierHelpTopics(Connection& connection, const QString& operatorPassword)
{
    // The password is already filled in here, so a different operatorPassword also counts as a
    // difference.
    const std::vector<HelpTopic> topics = deliveredTopics(operatorPassword);
    if (sameTopics(connection, topics))
        return false;
    connection.inTransaction([&] {
        connection.execute(QStringLiteral("DELETE FROM AJUDA WHERE PRODUTO = 'ZELMAR'"));
        // The other product lines' topics keep their identifiers.
        const int firstId = connection.scalar(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM AJUDA")).toInt();
        // With 120 as the largest identifier left after the deletion the new topics start at 121;
        // with an empty table, at 1.
        insertTopics(connection, topics, firstId);
    });
    return true;
}

} // namespace zelmar
