#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <variant>
#include <vector>

class QPainter;

namespace zelmar::reports {

// Layout units: millimetres for places and sizes, layout pixels (1/96 inch) for font sizes.
constexpr double kMmPerInch = 25.4;
constexpr double kMmPerPixel = kMmPerInch / 96.0;
constexpr double kMmPerPoint = kMmPerInch / 72.0;
constexpr double kDefaultPenMm = 0.2;

enum class Orientation { Portrait, Landscape };

struct Margins {
    double left = 10;
    double top = 10;
    double right = 10;
    double bottom = 10;
};

// The sheet: its size as it is fed (width across, height along the feed), how it is turned, and the margins
// on the sheet as printed.
struct PageSetup {
    double widthMm = 215.9;
    double heightMm = 279.4;
    Orientation orientation = Orientation::Portrait;
    Margins margins;

    static PageSetup letter(Orientation orientation = Orientation::Portrait);
    static PageSetup a4(Orientation orientation = Orientation::Portrait);
    static PageSetup custom(double widthMm, double heightMm, const Margins& margins = {});

    // Width and height as printed, after the orientation.
    QSizeF paperSize() const;
    // The width of a band: the sheet between the left and right margins.
    double contentWidth() const;
};

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pixelSize = 13;
    bool bold = false;

    static FontSpec pixels(const QString& family, double pixelSize, bool bold = false);
    static FontSpec points(const QString& family, double pointSize, bool bold = false);
    double heightMm() const { return pixelSize * kMmPerPixel; }
    bool operator==(const FontSpec&) const = default;
};

enum class Align : quint8 { Left, Right, Centre };

// Where a text goes, in mm from its band's top-left corner. With a width the text is aligned inside
// [x, x + width] and clipped to it, except a figure (a quantity, value, date or time), which is narrowed to fit
// and, narrowed as far as it stays legible, passes the box on the side away from its alignment; without a
// width it starts at x (left), ends at x (right) or is centred on x.
struct Place {
    double x = 0;
    double y = 0;
    double width = 0;
    Align align = Align::Left;
};

// What a callback knows while a band prints: the page number (from 1), the current detail row (-1 when the
// report has no rows) and the number of rows.
struct PrintContext {
    int page = 0;
    int row = -1;
    int rowCount = 0;
};

using TextSource = std::function<QString(const PrintContext&)>;
using BandHook = std::function<void(const PrintContext&)>;
// Paints a barcode of `value` into `rect`, given in device units of `painter`, with `dotsPerMm` of them
// per millimetre.
using BarcodePainter = std::function<void(QPainter& painter, const QRectF& rect, const QString& value, double dotsPerMm)>;

struct TextElement {
    Place place;
    FontSpec font;
    QString text;      // printed when there is no source
    TextSource source; // data text, asked each time the band prints
};

struct LineElement {
    QPointF from;
    QPointF to;
    double penMm = kDefaultPenMm;
};

struct FrameElement {
    QRectF rect;
    double penMm = kDefaultPenMm;
};

struct ImageElement {
    QRectF rect;
    QImage image;
    bool keepAspect = true; // scaled to fit and centred, rather than stretched
};

struct BarcodeElement {
    QRectF rect;
    TextSource value;
    BarcodePainter painter;
};

using Element = std::variant<TextElement, LineElement, FrameElement, ImageElement, BarcodeElement>;

// A horizontal strip of the page. A band of height 0 takes no room and never starts a page, but its hooks still
// run, so a group can reset its sums without printing anything.
class Band {
public:
    Band() = default;
    explicit Band(double heightMm) : height(heightMm) {}

    double height = 0;
    // A page header, column header or page footer printed on the first page only (a title band); other bands
    // print where their rows put them.
    bool firstPageOnly = false;
    BandHook beforePrint; // before the band's texts are asked for
    BandHook afterPrint;  // once the band is on the page
    std::vector<Element> elements;

    Band& text(const Place& place, const QString& text, const FontSpec& font);
    Band& field(const Place& place, TextSource source, const FontSpec& font);
    Band& line(const QPointF& from, const QPointF& to, double penMm = kDefaultPenMm);
    Band& hLine(double x1, double x2, double y, double penMm = kDefaultPenMm);
    Band& vLine(double x, double y1, double y2, double penMm = kDefaultPenMm);
    Band& frame(const QRectF& rect, double penMm = kDefaultPenMm);
    Band& image(const QRectF& rect, const QImage& image, bool keepAspect = true);
    Band& barcode(const QRectF& rect, TextSource value, BarcodePainter painter);
};

// A grouping level: a new group begins on each row whose key differs from the previous row's.
// The footer prints with the group's last row current.
struct GroupLevel {
    TextSource key;
    Band header;
    Band footer;
};

// The detail rows: how many, and, for data kept behind a cursor (a dataset), how to make row i current.
// Rows in a std::vector need no cursor: their callbacks index the vector with the context's row.
struct RowSource {
    int count = 0;
    std::function<void(int row)> moveTo;
};

enum class ExportFormat { Pdf, Text, Rtf, Spreadsheet };

struct ReportLayout {
    QString title; // preview caption, print job name and document title
    PageSetup page;
    Band pageHeader;
    Band columnHeader;
    std::vector<GroupLevel> groups; // outermost first
    Band detail;
    Band summary;
    Band pageFooter;
    RowSource rows;
    std::vector<ExportFormat> exportFormats{ExportFormat::Pdf, ExportFormat::Text, ExportFormat::Rtf,
                                            ExportFormat::Spreadsheet};
};

} // namespace zelmar::reports
