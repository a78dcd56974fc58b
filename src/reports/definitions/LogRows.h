#pragma once

#include <QString>

#include <vector>

namespace zelmar {
class Connection;
}

namespace zelmar::reports {

// One line of the system log, its columns as stored.
struct LogRow {
    int id = 0;
    QString data;
    QString usuario;
    QString historico;
};

// The whole log, newest line first (the highest identifier).
std::vector<LogRow> readLogRows(Connection& connection);

} // namespace zelmar::reports
