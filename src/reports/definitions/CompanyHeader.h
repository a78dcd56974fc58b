/*
 * Declares the read of the company row that report headers print.
 */
#pragma once

#include "reports/engine/CompanyBlock.h"

namespace zelmar {
class Connection;
}

namespace zelmar::reports {

CompanyRow readCompanyRow(Connection& connection);

} // namespace zelmar::reports
