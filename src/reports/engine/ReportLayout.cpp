/*
 * Builds the description of a report: sheet sizes, fonts, and bands filled through chained calls.
 * Each band call appends one element and returns the same band, so elements keep the order of the
 * calls, which is also the order the renderer places them in. Nothing is measured or checked here.
 */
#include "reports/engine/ReportLayout.h"

namespace zelmar::reports {

PageSetup PageSetup::letter(Orientation orientation)
{
    PageSetup page;
    page.widthMm = 215.9;
    page.heightMm = 279.4;
    page.orientation = orientation;
    return page;
}

PageSetup PageSetup::a4(Orientation orientation)
{
    PageSetup page;
    page.widthMm = 210;
    page.heightMm = 297;
    page.orientation = orientation;
    return page;
}

// The orientation stays portrait, so width and height are also the printed ones.
PageSetup PageSetup::custom(double widthMm, double heightMm, const Margins& margins)
{
    PageSetup page;
    page.widthMm = widthMm;
    page.heightMm = heightMm;
    page.margins = margins;
    return page;
}

// Margins apply after this turn: A4 landscape gives 297 x 210, and with the default margins a
// content width of 277.
QSizeF PageSetup::paperSize() const
{
    const QSizeF fed(widthMm, heightMm);
    return orientation == Orientation::Landscape ? fed.transposed() : fed;
}

double PageSetup::contentWidth() const { return paperSize().width() - margins.left - margins.right; }

FontSpec FontSpec::pixels(const QString& family, double pixelSize, bool bold) { return {family, pixelSize, bold}; }

FontSpec FontSpec::points(const QString& family, double pointSize, bool bold)
{
    // Goes through millimetres to layout pixels: 12 points become 16 pixels.
    return {family, pointSize * kMmPerPoint / kMmPerPixel, bold};
}

Band& Band::text(const Place& place, const QString& text, const FontSpec& font)
{
    elements.push_back(TextElement{place, font, text, {}});
    return *this;
}

Band& Band::field(const Place& place, TextSource source, const FontSpec& font)
{
    // The fixed text stays empty because a source, when set, takes its place at print time.
    elements.push_back(TextElement{place, font, QString(), std::move(source)});
    return *this;
}

Band& Band::line(const QPointF& from, const QPointF& to, double penMm)
{
    elements.push_back(LineElement{from, to, penMm});
    return *this;
}

Band& Band::hLine(double x1, double x2, double y, double penMm) { return line({x1, y}, {x2, y}, penMm); }

Band& Band::vLine(double x, double y1, double y2, double penMm) { return line({x, y1}, {x, y2}, penMm); }

Band& Band::frame(const QRectF& rect, double penMm)
{
    elements.push_back(FrameElement{rect, penMm});
    return *this;
}

Band& Band::image(const QRectF& rect, const QImage& image, bool keepAspect)
{
    elements.push_back(ImageElement{rect, image, keepAspect});
    return *this;
}

Band& Band::barcode(const QRectF& rect, TextSource value, BarcodePainter painter)
{
    elements.push_back(BarcodeElement{rect, std::move(value), std::move(painter)});
    return *this;
}

} // namespace zelmar::reports
