#pragma once

#include <QString>

namespace zelmar {

class Connection;

// The EMPRESA column of the company row; empty when there is no row.
QString readCompanyName(Connection& connection);

} // namespace zelmar
