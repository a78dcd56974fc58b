#include "data/HelpTopics.h"

#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/Dataset.h"

#include <QFile>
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

std::vector<HelpTopic> parseHelpTopics(const QString& file)
{
    std::vector<HelpTopic> topics;
    QStringList lines;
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

void writeDeliveredHelpTopics(Connection& connection, const QString& operatorPassword)
{
    QFile file(QStringLiteral(":/db/help-topics.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw ZelmarError(QStringLiteral("Os tópicos de ajuda não estão disponíveis"));
    const std::vector<HelpTopic> topics = parseHelpTopics(QString::fromUtf8(file.readAll()));
    connection.inTransaction([&] {
        int line = 0;
        for (const HelpTopic& topic : topics) {
            ++line;
            QString text = topic.text;
            text.replace(QLatin1String("{senha}"), operatorPassword);
            connection.executeReused(QStringLiteral("INSERT INTO AJUDA (ID, PRODUTO, LINHA, TOPICO, HISTORICO) "
                                                    "VALUES (:ID, 'ZELMAR', :LINHA, :TOPICO, :HISTORICO)"),
                                     {{QStringLiteral("ID"), line},
                                      {QStringLiteral("LINHA"), line},
                                      {QStringLiteral("TOPICO"), topic.title},
                                      {QStringLiteral("HISTORICO"), text}});
        }
    });
}

} // namespace zelmar
