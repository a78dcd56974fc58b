#pragma once

#include <QString>

class QObject;

namespace zelmar {

class Connection;
class Dataset;

// The help topics of one product line (AJUDA.PRODUTO), read-only, in table order, open on the first topic.
Dataset* openHelpTopics(Connection& connection, const QString& product, QObject* parent);

} // namespace zelmar
