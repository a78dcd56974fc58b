#include "reports/engine/XlsxExport.h"

#include "reports/engine/ExportFile.h"
#include "reports/engine/TextLines.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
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

// A cell of a line: the text of one item, or of several joined with spaces when they fall in one column.
struct Cell {
    lxw_col_t column = 0;
    QStringView text;
    QString joined;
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
    const char* utf8(QStringView text);
    void write(const Cell& cell);
    void keep(lxw_error error);

    lxw_workbook* workbook_;
    lxw_worksheet* sheet_;
    const ReportDocument& document_;
    std::vector<int> columns_;
    lxw_format* bold_;
    std::map<std::pair<int, bool>, lxw_format*> numberFormats_;
    std::vector<Cell> cells_;
    QByteArray utf8_;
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

// A line's items come left to right, so items of one column are next to each other.
void SheetWriter::writeLine(const Page& page, const TextLine& line)
{
    cells_.clear();
    for (const PageItem* item : line.items) {
        const auto key = columnKey(*item, document_.margins.left());
        const auto column = lxw_col_t(std::lower_bound(columns_.begin(), columns_.end(), key) - columns_.begin());
        if (!cells_.empty() && cells_.back().column == column) {
            Cell& cell = cells_.back();
            if (cell.joined.isNull())
                cell.joined = cell.text.toString();
            cell.joined += QLatin1Char(' ');
            cell.joined += page.view(*item);
            cell.text = cell.joined;
            cell.mayBeNumber = false;
        } else {
            cells_.push_back({column, page.view(*item), {}, document_.fonts.at(item->style).bold, item->align == Align::Right});
        }
    }
    for (const Cell& cell : cells_)
        write(cell);
    ++row_;
}

void SheetWriter::write(const Cell& cell)
{
    const auto number = cell.mayBeNumber ? cellNumber(cell.text) : std::nullopt;
    if (number)
        keep(worksheet_write_number(sheet_, row_, cell.column, number->value, numberFormat(number->decimals, cell.bold)));
    else
        keep(worksheet_write_string(sheet_, row_, cell.column, utf8(cell.text), cell.bold ? bold_ : nullptr));
}

// The text as UTF-8 in a buffer reused from cell to cell.
const char* SheetWriter::utf8(QStringView text)
{
    utf8_.resize(text.size() * 3 + 1);
    char* out = utf8_.data();
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            const QByteArray encoded = text.toUtf8();
            utf8_ = encoded;
            return utf8_.constData();
        }
        *out++ = char(c.unicode());
    }
    *out = '\0';
    return utf8_.constData();
}

} // namespace

std::optional<CellNumber> cellNumber(QStringView text)
{
    // Optional minus, digits (in groups of three after the first when dotted), a comma and decimals.
    char plain[64];
    qsizetype length = 0;
    qsizetype i = 0;
    const qsizetype size = text.size();
    if (size == 0 || size >= qsizetype(sizeof(plain)))
        return std::nullopt;
    const auto isDigit = [&](qsizetype at) { return at < size && text[at] >= u'0' && text[at] <= u'9'; };
    if (text[0] == u'-')
        plain[length++] = '-', ++i;
    qsizetype group = 0;
    bool dotted = false;
    while (isDigit(i)) {
        plain[length++] = char(text[i++].unicode());
        ++group;
        if (i < size && text[i] == u'.') {
            if ((dotted ? group != 3 : group > 3) || !isDigit(i + 1))
                return std::nullopt;
            dotted = true;
            group = 0;
            ++i;
        }
    }
    if (group == 0 || (dotted && group != 3) || i >= size || text[i] != u',')
        return std::nullopt;
    plain[length++] = '.';
    const qsizetype decimalsFrom = ++i;
    while (isDigit(i))
        plain[length++] = char(text[i++].unicode());
    if (i != size || i == decimalsFrom)
        return std::nullopt;
    double value = 0;
    if (std::from_chars(plain, plain + length, value).ec != std::errc())
        return std::nullopt;
    return CellNumber{value, int(i - decimalsFrom)};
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

    const bool replaces = QFile::exists(path);
    const QFileDevice::Permissions permissions = replaces ? QFile::permissions(path) : usualNewFilePermissions();
    if (replaces && !QFile::remove(path))
        throwSaveError(path, QStringLiteral("o arquivo existente não pôde ser substituído"));
    if (!part.rename(path))
        throwSaveError(path, part.errorString());
    part.setAutoRemove(false);
    QFile::setPermissions(path, permissions);
}

} // namespace zelmar::reports
