/*
 * Turns the laid-out pages into rows of one worksheet. The distinct horizontal places of texts in
 * the whole document are gathered first and become the columns, so a place keeps its column from
 * page to page. Each line of text is then gathered into cells, neighbours in one column being
 * joined, and each cell is written as a number or as text. The row counter runs on across pages,
 * which gives the sheet its rows in rising order. The workbook is committed last, once every row
 * has been handed over.
 */
#include "reports/engine/XlsxExport.h"

#include "reports/engine/TextLines.h"
#include "reports/engine/XlsxSheet.h"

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

// Sorted and without duplicates, as the binary search in writeLine needs. Both use columnKey with
// the same left margin, so the key of every text item is found exactly.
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
    // Filled only when items are joined; text then points into it. Moving the cell as the vector
    // grows keeps that view good, because a QString's characters live on the heap and go along
    // with it.
    QString joined;
    bool bold = false;
    bool mayBeNumber = false;
};

class SheetWriter {
public:
    SheetWriter(XlsxSheet& sheet, const ReportDocument& document);
    void writeLine(const Page& page, const TextLine& line);

private:
    lxw_format* numberFormat(int decimals, bool bold);
    void write(const Cell& cell);

    XlsxSheet& sheet_;
    const ReportDocument& document_;
    std::vector<int> columns_;
    lxw_format* bold_;
    // One format for each pair of decimals and boldness, shared by its cells, since every
    // workbook_add_format call adds another format to the workbook.
    std::map<std::pair<int, bool>, lxw_format*> numberFormats_;
    std::vector<Cell> cells_;
    lxw_row_t row_ = 0;
};

SheetWriter::SheetWriter(XlsxSheet& sheet, const ReportDocument& document)
    : sheet_(sheet), document_(document), columns_(columnKeys(document)), bold_(workbook_add_format(sheet.workbook()))
{
    format_set_bold(bold_);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // A column is as wide as the gap to the next one: 19 mm give 10 characters, while 1 mm
        // gives about 0.5 and is raised to 2. The last column has no right neighbour and takes a
        // fixed width.
        const double chars = i + 1 < columns_.size() ? (columns_[i + 1] - columns_[i]) / kSheetCharacterMm : kLastColumnChars;
        const auto column = lxw_col_t(i);
        sheet_.keep(worksheet_set_column(sheet_.worksheet(), column, column,
                                         std::clamp(chars, kMinColumnChars, kMaxColumnChars), nullptr));
    }
}

lxw_format* SheetWriter::numberFormat(int decimals, bool bold)
{
    // A new pair is inserted as a null pointer, and the reference lets the assignment below fill
    // the map's own entry.
    lxw_format*& format = numberFormats_[{decimals, bold}];
    if (!format) {
        format = workbook_add_format(sheet_.workbook());
        // Two decimals give "#,##0.00". Format codes take the comma for thousands and the dot for
        // decimals; the spreadsheet program shows them in the user's own form.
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
            // The first item's text is copied only when a second one joins it, so a cell of one
            // item needs no string of its own.
            if (cell.joined.isNull())
                cell.joined = cell.text.toString();
            cell.joined += QLatin1Char(' ');
            cell.joined += page.view(*item);
            // Set again after each append, which may have moved the characters to another buffer.
            cell.text = cell.joined;
            // Two amounts in one column, such as "12,00 3,50", are no single number.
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
        sheet_.number(row_, cell.column, number->value, numberFormat(number->decimals, cell.bold));
    else
        sheet_.text(row_, cell.column, cell.text, cell.bold ? bold_ : nullptr);
}

} // namespace

std::optional<CellNumber> cellNumber(QStringView text)
{
    // Optional minus, digits (in groups of three after the first when dotted), a comma and decimals.
    char plain[64];
    qsizetype length = 0;
    qsizetype i = 0;
    const qsizetype size = text.size();
    // Each character read puts at most one into plain, so a text shorter than the buffer cannot
    // overrun it.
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
            // The first group may have one to three digits, each later one exactly three, and a
            // digit must follow the dot: "1.234,50" passes, "1234.567,00" does not.
            if ((dotted ? group != 3 : group > 3) || !isDigit(i + 1))
                return std::nullopt;
            dotted = true;
            group = 0;
            ++i;
        }
    }
    // The last group is checked here because no dot follows it: "1.23,0" is refused. So is
    // "1.234", which has no comma and stays text.
    if (group == 0 || (dotted && group != 3) || i >= size || text[i] != u',')
        return std::nullopt;
    plain[length++] = '.';
    const qsizetype decimalsFrom = ++i;
    while (isDigit(i))
        plain[length++] = char(text[i++].unicode());
    if (i != size || i == decimalsFrom)
        return std::nullopt;
    double value = 0;
    // from_chars ignores the locale and expects a dot: "-1.234,50" arrives as "-1234.50" and gives
    // -1234.5 with two decimals.
    if (std::from_chars(plain, plain + length, value).ec != std::errc())
        return std::nullopt;
    return CellNumber{value, int(i - decimalsFrom)};
}

void exportXlsx(const ReportDocument& document, const QString& path)
{
    XlsxSheet sheet(path, "Relatório");
    {
        SheetWriter writer(sheet, document);
        for (const Page& page : document.pages)
            for (const TextLine& line : textLines(page))
                writer.writeLine(page, line);
    }
    sheet.commit();
}

} // namespace zelmar::reports
