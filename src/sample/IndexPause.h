#pragma once

#include <QStringList>

namespace zelmar {

class Connection;

// The indexes of the tables being filled are switched off while the rows go in and rebuilt once after,
// which costs far less than keeping them up to date row by row. Only the database's owner may do it; for
// anyone else the indexes stay on and the rows simply go in more slowly. Primary keys stay on.
class IndexPause {
public:
    IndexPause(Connection& connection, const QStringList& tables);
    ~IndexPause();
    IndexPause(const IndexPause&) = delete;
    IndexPause& operator=(const IndexPause&) = delete;

    // Rebuilds the paused indexes; throws when one cannot be switched on again.
    void resume();

private:
    Connection& connection_;
    QStringList paused_;
};

} // namespace zelmar
