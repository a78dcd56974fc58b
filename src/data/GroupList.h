#pragma once

#include <QString>

#include <vector>

namespace zelmar {

class Connection;

// A product group (TIPOS row) as the group lists show it.
struct GroupEntry {
    int code = 0;
    QString name;
};

// Every group, in code order.
std::vector<GroupEntry> readGroups(Connection& connection);

} // namespace zelmar
