#pragma once

#include <QString>

#include <vector>

class QObject;

namespace zelmar {

class Connection;
class Dataset;

// The help topics of one product line (AJUDA.PRODUTO), read-only, in table order, open on the first topic.
Dataset* openHelpTopics(Connection& connection, const QString& product, QObject* parent);

struct HelpTopic {
    QString title;
    QString text;
};
// Topics as the delivered help file writes them: "= Title" starts a topic, the lines below are its text;
// lines starting with "#" before the first topic are remarks.
std::vector<HelpTopic> parseHelpTopics(const QString& file);
// This system's topics (product line "ZELMAR") in a new database; "{senha}" in them becomes the delivered
// operator's password.
void writeDeliveredHelpTopics(Connection& connection, const QString& operatorPassword);
// Puts this system's topics in place of the product line's when they differ, as in a database that comes from
// the shop's earlier system (its help describes that system) or has none; the other product lines' topics
// stay. True when they were replaced.
bool replaceEarlierHelpTopics(Connection& connection, const QString& operatorPassword);

} // namespace zelmar
