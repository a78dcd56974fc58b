#include "data/HelpTopics.h"

#include "data/Dataset.h"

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

} // namespace zelmar
