#pragma once

#include <QString>

namespace zelmar {

class Connection;

// Switches the database's forced writes (every page on the disk before a commit returns) off while a large
// fill runs and on again after: a fill of a new database is one transaction, which is whole or not there at
// all, and each page it writes need not wait for the disk. Only the database's owner may switch it; for
// anyone else it stays as it is and the fill is only slower.
class ForcedWritesPause {
public:
    explicit ForcedWritesPause(const Connection& connection);
    ~ForcedWritesPause();
    ForcedWritesPause(const ForcedWritesPause&) = delete;
    ForcedWritesPause& operator=(const ForcedWritesPause&) = delete;

    // Switches forced writes on again; throws when the database refuses.
    void resume();

private:
    QString databaseName_;
    QString user_;
    QString password_;
    bool paused_ = false;
};

} // namespace zelmar
