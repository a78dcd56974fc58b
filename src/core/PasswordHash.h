#pragma once

#include <QString>

namespace zelmar {

// Operator passwords are compared trimmed and in capitals; only a salted Argon2id hash of that form is stored.
QString normalisedPassword(const QString& typed);
QString hashPassword(const QString& typed);
bool verifyPassword(const QString& storedHash, const QString& typed);

// How much work a new hash costs. The application always uses Interactive; the tests switch the whole process
// to Minimal so that fixture operators log in quickly (a hash carries its own cost, so verifying follows).
enum class PasswordHashCost { Interactive, Minimal };
void setPasswordHashCost(PasswordHashCost cost);

} // namespace zelmar
