#pragma once

#include "core/ZelmarError.h"

#include <QSqlError>

namespace zelmar {

// A failure reported by the database, with the database's own message text.
class DatabaseError : public ZelmarError {
public:
    using ZelmarError::ZelmarError;
    static DatabaseError from(const QSqlError& error);
    // Firebird's lock conflict: another transaction changed the row first.
    bool isUpdateConflict() const;
};

} // namespace zelmar
