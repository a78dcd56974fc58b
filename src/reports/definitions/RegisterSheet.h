#pragma once

#include "reports/definitions/RegisterExportRows.h"

#include <functional>

namespace zelmar::reports {

// Writes a register export to an .xlsx file: the headings in row 1, then a row per record from row 2, each
// column's value in the cell its kind says. `progress(record, records)` runs after each record, counted from 1.
// What cannot be read or written throws, and no file is left behind.
void writeRegisterSheet(Connection& connection, const RegisterExport& exported, const QString& path,
                        const std::function<void(int, int)>& progress);

} // namespace zelmar::reports
