/*
 * Writes each page's character grid as RTF paragraphs. The header opens the outer group and sets
 * paper, margins and font; escaped lines follow page by page, and the closing brace ends the group
 * before the file is committed.
 */
#include "reports/engine/RtfExport.h"

#include "reports/engine/ExportFile.h"
#include "reports/engine/TextGrid.h"

#include <cmath>
#include <optional>

namespace zelmar::reports {

namespace {

// Courier New advances 0.6 em per character; RTF sizes fonts in half points.
constexpr double kMonospaceAdvanceEm = 0.6;
// An inch has 1440 twips, so 10 mm become 567.
constexpr double kTwipsPerMm = 1440 / kMmPerInch;

// The cp1252 byte of a character, when it has one.
std::optional<uchar> cp1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return uchar(c);
    // An entry's position plus 0x80 is its byte. Zero marks a slot without a character and cannot
    // match, because U+0000 has already returned above.
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return uchar(0x80 + i);
    return std::nullopt;
}

QByteArray twips(double mm) { return QByteArray::number(std::lround(mm * kTwipsPerMm)); }

QByteArray header(const ReportDocument& document)
{
    // Picks the font size whose character advance equals one grid column, rounded to a whole half
    // point. A 2 mm column, for example, would need about 9.45 points, written as 19.
    const long halfPoints = std::lround(2 * kTextColumnMm / kMonospaceAdvanceEm / kMmPerPoint);
    const QMarginsF& m = document.margins;
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\n"
           "\\paperw" + twips(document.paperSize.width()) + "\\paperh" + twips(document.paperSize.height())
        + "\\margl" + twips(m.left()) + "\\margr" + twips(m.right()) + "\\margt" + twips(m.top())
        + "\\margb" + twips(m.bottom()) + (document.orientation == Orientation::Landscape ? "\\landscape" : "")
        + "\n\\pard\\plain\\f0\\fs" + QByteArray::number(halfPoints) + "\n";
}

} // namespace

// Characters below 0x20 match no branch and are dropped, so a text cannot break its line.
QByteArray rtfEscaped(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x80) {
            out += char(c);
        } else if (const auto byte = cp1252Byte(c); byte && c >= 0x80) {
            out += "\\'" + QByteArray::number(*byte, 16).rightJustified(2, '0');
        } else if (c >= 0x80) {
            out += "\\u" + QByteArray::number(qint16(c)) + '?';
        }
    }
    return out;
}

void exportRtf(const ReportDocument& document, const QString& path)
{
    ExportFile file(path);
    file.write(header(document));
    for (int page = 0; page < document.pageCount(); ++page) {
        QByteArray body = page > 0 ? "\\page\n" : "";
        for (const QString& line : pageTextGrid(document, page))
            body += rtfEscaped(line) + "\\par\n";
        file.write(body);
    }
    file.write("}\n");
    file.commit();
}

} // namespace zelmar::reports
