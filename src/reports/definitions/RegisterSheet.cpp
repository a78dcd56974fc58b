/*
 * Writes a register export to a spreadsheet file, with the headings in row 0 and the records
 * below. Rows go from the database reader straight into the sheet through a callback, and progress
 * is reported after each one. The commit comes last, so an exception while reading leaves before
 * it.
 */
#include "reports/definitions/RegisterSheet.h"

#include "reports/engine/XlsxSheet.h"

#include <QVariant>

namespace zelmar::reports {

namespace {

void writeCell(XlsxSheet& sheet, lxw_row_t row, lxw_col_t column, ExportCell kind, const QVariant& value)
{
    // A null leaves the cell unwritten; without this a Number would become 0 and a ProductId a
    // bare "Cod:".
    if (value.isNull())
        return;
    switch (kind) {
    case ExportCell::Text: sheet.text(row, column, value.toString()); break;
    case ExportCell::TrimmedText: sheet.text(row, column, QStringView(value.toString()).trimmed()); break;
    case ExportCell::Number: sheet.number(row, column, value.toDouble()); break;
    case ExportCell::ProductId: sheet.text(row, column, QStringLiteral("Cod:") + value.toString()); break;
    }
}

} // namespace

void writeRegisterSheet(Connection& connection, const RegisterExport& exported, const QString& path,
                        const std::function<void(int, int)>& progress)
{
    XlsxSheet sheet(path, "Planilha1");
    const auto columns = lxw_col_t(exported.columns.size());
    for (lxw_col_t column = 0; column < columns; ++column)
        sheet.text(0, column, exported.columns[column].heading);
    // Set by the first callback, which the reader calls before any row, so progress gets the real
    // total from the first record on.
    int records = 0;
    lxw_row_t row = 0;
    readExportRows(connection, exported, [&](int count) { records = count; }, [&](const ExportRow& exportRow) {
        // Counting up first skips the heading row and makes the sheet row equal to the records
        // done: the third record goes to row 3 and reports 3.
        ++row;
        for (lxw_col_t column = 0; column < columns; ++column)
            writeCell(sheet, row, column, exported.columns[column].cell, exportRow.value(int(column)));
        progress(int(row), records);
    });
    sheet.commit();
}

} // namespace zelmar::reports
