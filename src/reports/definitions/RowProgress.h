#pragma once

#include <functional>

namespace zelmar::reports {

// Told after row n (from 1) of count while a report prepares its rows, and (0, 0) while the preparation waits
// for other workstations (the bar then runs busy); false stops the preparation.
using RowProgress = std::function<bool(int recordNumber, int recordCount)>;

} // namespace zelmar::reports
