/*
 * Turns text into Code 39 bars in two stages. The text first becomes a string of narrow and wide
 * elements looked up in a symbol table, then a painter closure walks that string and fills a
 * rectangle for each bar. The width calculation uses the same element string as the painter, so
 * the fit to the cell and the drawn symbol agree. A text that cannot be encoded yields an empty
 * string, which the painter takes as nothing to draw.
 */
#include "reports/engine/Code39.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zelmar::reports {

namespace {

struct Symbol {
    char16_t character;
    const char* elements; // bar, space, bar, ... ; three of the nine are wide
};

constexpr Symbol kSymbols[] = {
    {u'0', "nnnwwnwnn"}, {u'1', "wnnwnnnnw"}, {u'2', "nnwwnnnnw"}, {u'3', "wnwwnnnnn"}, {u'4', "nnnwwnnnw"},
    {u'5', "wnnwwnnnn"}, {u'6', "nnwwwnnnn"}, {u'7', "nnnwnnwnw"}, {u'8', "wnnwnnwnn"}, {u'9', "nnwwnnwnn"},
    {u'A', "wnnnnwnnw"}, {u'B', "nnwnnwnnw"}, {u'C', "wnwnnwnnn"}, {u'D', "nnnnwwnnw"}, {u'E', "wnnnwwnnn"},
    {u'F', "nnwnwwnnn"}, {u'G', "nnnnnwwnw"}, {u'H', "wnnnnwwnn"}, {u'I', "nnwnnwwnn"}, {u'J', "nnnnwwwnn"},
    {u'K', "wnnnnnnww"}, {u'L', "nnwnnnnww"}, {u'M', "wnwnnnnwn"}, {u'N', "nnnnwnnww"}, {u'O', "wnnnwnnwn"},
    {u'P', "nnwnwnnwn"}, {u'Q', "nnnnnnwww"}, {u'R', "wnnnnnwwn"}, {u'S', "nnwnnnwwn"}, {u'T', "nnnnwnwwn"},
    {u'U', "wwnnnnnnw"}, {u'V', "nwwnnnnnw"}, {u'W', "wwwnnnnnn"}, {u'X', "nwnnwnnnw"}, {u'Y', "wwnnwnnnn"},
    {u'Z', "nwwnwnnnn"}, {u'-', "nwnnnnwnw"}, {u'.', "wwnnnnwnn"}, {u' ', "nwwnnnwnn"}, {u'$', "nwnwnwnnn"},
    {u'/', "nwnwnnnwn"}, {u'+', "nwnnnwnwn"}, {u'%', "nnnwnwnwn"}, {u'*', "nwnnwnwnn"},
};

// Returns null for a character outside the table, which includes lower-case letters. The asterisk
// is in the table, so callers have to check for it themselves.
const char* elementsOf(QChar character)
{
    const auto found = std::find_if(std::begin(kSymbols), std::end(kSymbols),
                                    [character](const Symbol& symbol) { return symbol.character == character.unicode(); });
    return found == std::end(kSymbols) ? nullptr : found->elements;
}

// A font's em holds this many narrow elements: the symbol of a six-digit code at the 16-point size of the
// large labels fits their 44 mm with its quiet zones, and its narrow bar stays above 0.19 mm.
constexpr double kNarrowsPerEm = 28;

} // namespace

QString code39Text(const QString& code)
{
    return QStringLiteral("*") + code.trimmed() + QStringLiteral("*");
}

QString code39Unencodable(QStringView code)
{
    QString refused;
    for (const QChar character : code)
        if ((character == u'*' || !elementsOf(character)) && !refused.contains(character))
            refused += character;
    return refused;
}

// A text of n characters gives 10n - 1 elements: "*1*" gives 29. Each character therefore starts
// at an even index, as a bar, and each gap falls on an odd one, as a space.
QString code39Elements(QStringView text)
{
    QString elements;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool atEnd = i == 0 || i == text.size() - 1;
        const char* symbol = elementsOf(text[i]);
        // The second test refuses both an asterisk inside the text and a first or last character
        // that is not one.
        if (!symbol || (text[i] == u'*') != atEnd)
            return QString();
        if (i > 0)
            elements += u'n';
        elements += QLatin1String(symbol);
    }
    return elements;
}

Code39Metrics code39Metrics(double fontPixels)
{
    const double emMm = fontPixels * kMmPerPixel;
    return {emMm / kNarrowsPerEm, emMm};
}

double code39WidthInNarrows(QStringView text)
{
    const QString elements = code39Elements(text);
    const auto wide = elements.count(u'w');
    // For "*1*" the 29 elements hold 9 wide ones: 20 + 9 * 3 + 2 * 10 = 67 narrow widths.
    return double(elements.size() - wide) + double(wide) * kCode39WideRatio + 2 * kCode39QuietNarrows;
}

BarcodePainter code39Painter(double fontPixels)
{
    const Code39Metrics metrics = code39Metrics(fontPixels);
    return [metrics](QPainter& painter, const QRectF& rect, const QString& value, double dotsPerMm) {
        const QString elements = code39Elements(value);
        if (elements.isEmpty())
            return;
        // The cell's width is shared out over the symbol and both quiet zones, so narrowing the
        // symbol keeps the zones in proportion.
        double narrow = std::min(metrics.narrowMm * dotsPerMm, rect.width() / code39WidthInNarrows(value));
        // Whole device dots keep every narrow element alike, and the ratio exact, where the device has them.
        if (narrow >= 1)
            narrow = std::floor(narrow);
        const double height = std::min(metrics.barHeightMm * dotsPerMm, rect.height());
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The symbol starts at the left of the cell after its quiet zone; spare width stays on the
        // right.
        double x = rect.left() + kCode39QuietNarrows * narrow;
        for (qsizetype i = 0; i < elements.size(); ++i) {
            const double width = elements[i] == u'w' ? narrow * kCode39WideRatio : narrow;
            // Even indexes are bars; spaces only move `x` on.
            if (i % 2 == 0)
                painter.fillRect(QRectF(x, rect.top(), width, height), Qt::black);
            x += width;
        }
    };
}

} // namespace zelmar::reports
