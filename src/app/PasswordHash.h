#pragma once

#include <QString>

namespace zelmar {

// Operator passwords are compared trimmed and in capitals; only a salted Argon2id hash of that form is stored.
QString normalisedPassword(const QString& typed);
QString hashPassword(const QString& typed);
bool verifyPassword(const QString& storedHash, const QString& typed);

} // namespace zelmar
