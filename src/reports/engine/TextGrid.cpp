/*
 * Maps positions in millimetres to rows and columns of characters. Items already gathered into
 * lines are turned into columns, sorted and padded with spaces, and larger vertical gaps become
 * empty lines.
 */
#include "reports/engine/TextGrid.h"

#include "reports/engine/TextLines.h"

#include <algorithm>
#include <cmath>

namespace zelmar::reports {

namespace {

// The view points into the page's text buffer, which must stay unchanged meanwhile.
struct GridText {
    qsizetype column = 0;
    QStringView text;
};

qsizetype columnAt(double mm) { return qsizetype(std::lround(mm / kTextColumnMm)); }

// Without a width both edges equal x, so x is the anchor for each alignment. A right edge at
// column 40 puts five characters at 35. The result can be negative; the caller moves it to 0 or
// later.
qsizetype startColumn(const PageItem& item, qsizetype length, double leftMargin)
{
    const double left = item.x - leftMargin;
    const double right = left + item.width;
    switch (item.align) {
    case Align::Right:
        return columnAt(right) - length;
    case Align::Centre:
        return columnAt((left + right) / 2) - length / 2;
    case Align::Left:
        break;
    }
    return columnAt(left);
}

QString gridLine(const Page& page, const TextLine& line, double leftMargin)
{
    std::vector<GridText> texts;
    for (const PageItem* item : line.items) {
        const QStringView text = page.view(*item);
        texts.push_back({startColumn(*item, text.size(), leftMargin), text});
    }
    std::stable_sort(texts.begin(), texts.end(), [](const GridText& a, const GridText& b) { return a.column < b.column; });

    QString result;
    qsizetype next = 0; // first column free for the next text
    for (const GridText& text : texts) {
        const qsizetype column = std::max(text.column, next);
        result.append(QString(column - result.size(), QLatin1Char(' ')));
        result.append(text.text);
        // Leaves at least one space between texts: after one ending at length 10, a text meant for
        // column 8 starts at 11.
        next = result.size() + 1;
    }
    while (result.endsWith(QLatin1Char(' ')))
        result.chop(1);
    return result;
}

} // namespace

QStringList pageTextGrid(const ReportDocument& document, int page)
{
    const Page& sheet = document.pages.at(page);
    QStringList lines;
    double previousTop = 0;
    bool first = true;
    for (const TextLine& line : textLines(sheet)) {
        if (!first) {
            // Tops three line heights apart give two empty lines; closer ones give none. Space
            // above the first line is not reproduced.
            const long blanks = std::lround((line.top - previousTop) / kTextLineMm) - 1;
            for (long i = 0; i < blanks; ++i)
                lines << QString();
        }
        lines << gridLine(sheet, line, document.margins.left());
        previousTop = line.top;
        first = false;
    }
    return lines;
}

} // namespace zelmar::reports
