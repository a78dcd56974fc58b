#pragma once

#include <QString>

#include <optional>

namespace zelmar {

class Connection;

// The name of the product with exactly that code; nullopt when there is none.
std::optional<QString> productName(Connection& connection, const QString& code);

} // namespace zelmar
