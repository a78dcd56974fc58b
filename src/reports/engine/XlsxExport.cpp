#include "reports/engine/XlsxExport.h"

#include "reports/engine/ExportFile.h"
#include "reports/engine/TextLines.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace zelmar::reports {

namespace {

// About the width of a character of the spreadsheet's default font, to size columns like the page.
constexpr double kSheetCharacterMm = 1.9;
constexpr double kMinColumnChars = 2;
constexpr double kMaxColumnChars = 60;
constexpr double kLastColumnChars = 12;

// Columns are whole millimetres from the left margin.
int columnKey(const PageItem& item, double leftMargin) { return int(std::lround(item.x - leftMargin)); }

std::vector<int> columnKeys(const ReportDocument& document)
{
    std::vector<int> keys;
    for (const Page& page : document.pages)
        for (const PageItem& item : page.items)
            if (item.kind == ItemKind::Text)
                keys.push_back(columnKey(item, document.margins.left()));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

struct Cell {
    QString text;
    bool bold = false;
    bool mayBeNumber = false;
};

class SheetWriter {
public:
    SheetWriter(lxw_workbook* workbook, const ReportDocument& document);
    void writeLine(const Page& page, const TextLine& line);
    lxw_error error() const { return error_; }

private:
    lxw_format* numberFormat(int decimals, bool bold);
    void keep(lxw_error error);

    lxw_workbook* workbook_;
    lxw_worksheet* sheet_;
    const ReportDocument& document_;
    std::vector<int> columns_;
    lxw_format* bold_;
    std::map<std::pair<int, bool>, lxw_format*> numberFormats_;
    lxw_row_t row_ = 0;
    lxw_error error_ = LXW_NO_ERROR;
};

SheetWriter::SheetWriter(lxw_workbook* workbook, const ReportDocument& document)
    : workbook_(workbook), sheet_(workbook_add_worksheet(workbook, "Relatório")), document_(document),
      columns_(columnKeys(document)), bold_(workbook_add_format(workbook))
{
    format_set_bold(bold_);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const double chars = i + 1 < columns_.size() ? (columns_[i + 1] - columns_[i]) / kSheetCharacterMm : kLastColumnChars;
        const auto column = lxw_col_t(i);
        keep(worksheet_set_column(sheet_, column, column, std::clamp(chars, kMinColumnChars, kMaxColumnChars), nullptr));
    }
}

void SheetWriter::keep(lxw_error error)
{
    if (error_ == LXW_NO_ERROR)
        error_ = error;
}

lxw_format* SheetWriter::numberFormat(int decimals, bool bold)
{
    lxw_format*& format = numberFormats_[{decimals, bold}];
    if (!format) {
        format = workbook_add_format(workbook_);
        const QByteArray code = "#,##0" + (decimals > 0 ? "." + QByteArray(decimals, '0') : QByteArray());
        format_set_num_format(format, code.constData());
        if (bold)
            format_set_bold(format);
    }
    return format;
}

void SheetWriter::writeLine(const Page& page, const TextLine& line)
{
    std::map<lxw_col_t, Cell> cells;
    for (const PageItem* item : line.items) {
        const auto key = columnKey(*item, document_.margins.left());
        const auto column = lxw_col_t(std::lower_bound(columns_.begin(), columns_.end(), key) - columns_.begin());
        const bool bold = document_.fonts.at(item->style).bold;
        const auto [slot, fresh] = cells.try_emplace(column, Cell{page.text(*item), bold, item->align == Align::Right});
        if (!fresh) {
            slot->second.text += QLatin1Char(' ');
            slot->second.text += page.view(*item);
            slot->second.mayBeNumber = false;
        }
    }
    for (const auto& [column, cell] : cells) {
        const auto number = cell.mayBeNumber ? cellNumber(cell.text) : std::nullopt;
        if (number)
            keep(worksheet_write_number(sheet_, row_, column, number->value, numberFormat(number->decimals, cell.bold)));
        else
            keep(worksheet_write_string(sheet_, row_, column, cell.text.toUtf8().constData(), cell.bold ? bold_ : nullptr));
    }
    ++row_;
}

} // namespace

std::optional<CellNumber> cellNumber(QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral("^-?(?:\\d{1,3}(?:\\.\\d{3})+|\\d+),(\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString plain = text.toString();
    plain.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return CellNumber{plain.toDouble(), int(match.capturedLength(1))};
}

void exportXlsx(const ReportDocument& document, const QString& path)
{
    // Written aside and renamed at the end, so that a failed export leaves any earlier file as it was.
    QTemporaryFile part(QFileInfo(path).absolutePath() + QStringLiteral("/.XXXXXX.xlsx"));
    if (!part.open())
        throwSaveError(path, part.errorString());
    part.close();

    lxw_workbook_options options{};
    // Rows go to disk as they are finished: a long report does not pile up in memory.
    options.constant_memory = LXW_TRUE;
    const QByteArray fileName = QFile::encodeName(part.fileName());
    lxw_workbook* workbook = workbook_new_opt(fileName.constData(), &options);
    if (!workbook)
        throwSaveError(path, QStringLiteral("a planilha não pôde ser criada"));

    lxw_error error = LXW_NO_ERROR;
    {
        SheetWriter sheet(workbook, document);
        for (const Page& page : document.pages)
            for (const TextLine& line : textLines(page))
                sheet.writeLine(page, line);
        error = sheet.error();
    }
    const lxw_error closed = workbook_close(workbook);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        throwSaveError(path, QString::fromUtf8(lxw_strerror(error)));

    if (QFile::exists(path) && !QFile::remove(path))
        throwSaveError(path, QStringLiteral("o arquivo existente não pôde ser substituído"));
    if (!part.rename(path))
        throwSaveError(path, part.errorString());
    part.setAutoRemove(false);
}

} // namespace zelmar::reports
