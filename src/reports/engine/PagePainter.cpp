/*
 * Paints the items of a finished report document on any paint device by scaling millimetres to
 * device units. paintDocument() sets the paper, starts the painter and moves from sheet to sheet;
 * paintPage() draws one sheet, giving its items in their stored order to an ItemPainter. That
 * helper prepares the document's fonts and pens once per page and remembers which are active, so
 * runs of like items do not set them again.
 */
#include "reports/engine/PagePainter.h"

#include "reports/engine/ReportFonts.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace zelmar::reports {

namespace {

Qt::Alignment horizontalFlag(Align align)
{
    switch (align) {
    case Align::Right:
        return Qt::AlignRight;
    case Align::Centre:
        return Qt::AlignHCenter;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

// How far a figure wider than its box is narrowed before it passes the box instead.
constexpr double kNarrowestFigure = 0.6;

// An image of 200 x 100 in a box of 50 x 50 becomes 50 x 25, with 12.5 left free above and below.
QRectF fitted(const QRectF& box, const QSize& imageSize)
{
    QSizeF size = QSizeF(imageSize).scaled(box.size(), Qt::KeepAspectRatio);
    QRectF result(QPointF(), size);
    result.moveCenter(box.center());
    return result;
}

// Draws items for one painter and one document, both held by reference, so it must not outlive
// them. An item's style is an index into the fonts, pens or barcode painters, depending on its
// kind.
class ItemPainter {
public:
    ItemPainter(QPainter& painter, const ReportDocument& document, const PageMapping& mapping);
    void paint(const Page& page, const PageItem& item);

private:
    QRectF toDevice(const QRectF& rect) const;
    void usePen(int pen); // -1: the text pen
    void drawWhole(const QRectF& box, Align align, int flags, const QString& text, double advance);

    QPainter& painter_;
    const ReportDocument& document_;
    PageMapping mapping_;
    std::vector<QFont> fonts_;
    std::vector<QFontMetricsF> metrics_;
    std::vector<QPen> pens_;
    int activeFont_ = -1;
    // -2 stands for an unknown pen, as -1 already means the text pen; the first usePen() therefore
    // takes effect whatever it asks for.
    int activePen_ = -2;
};

ItemPainter::ItemPainter(QPainter& painter, const ReportDocument& document, const PageMapping& mapping)
    : painter_(painter), document_(document), mapping_(mapping)
{
    for (const FontSpec& fontSpec : document.fonts) {
        fonts_.push_back(deviceFont(fontSpec, mapping.dotsPerMm, *painter.device()));
        // Measured for the same device, so text widths compare directly with boxes in device
        // units.
        metrics_.emplace_back(fonts_.back(), painter.device());
    }
    for (double penMm : document.pens)
        pens_.emplace_back(Qt::black, penMm * mapping.dotsPerMm, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

QRectF ItemPainter::toDevice(const QRectF& rect) const
{
    return QRectF(mapping_.origin + rect.topLeft() * mapping_.dotsPerMm, rect.size() * mapping_.dotsPerMm);
}

void ItemPainter::usePen(int pen)
{
    if (pen == activePen_)
        return;
    painter_.setPen(pen < 0 ? QPen(Qt::black) : pens_.at(pen));
    activePen_ = pen;
}

// A figure wider than its box is narrowed to fit it, as far as it stays legible, and past that it passes its
// box on the side away from its alignment: on screen and on paper alike, never cut.
void ItemPainter::drawWhole(const QRectF& box, Align align, int flags, const QString& text, double advance)
{
    // Called only for text wider than its box, so `advance` is above zero. With a box of 30, an
    // advance of 40 gives 0.75 and fits exactly; an advance of 60 is held at 0.6, takes 36 and
    // passes the box by 6.
    const double scale = std::max(kNarrowestFigure, box.width() / advance);
    // The point that must not move when the text is narrowed: the edge it is aligned to, or the
    // centre.
    const double anchor = align == Align::Right ? box.right() : align == Align::Centre ? box.center().x() : box.left();
    painter_.save();
    painter_.translate(anchor, box.top());
    painter_.scale(scale, 1);
    // The box is divided by the scale so that it covers its true width once scaled. Right-aligned
    // in 30 at 0.75, it runs from -40 to 0 here and from -30 to 0 on the device.
    painter_.drawText(QRectF((box.left() - anchor) / scale, 0, box.width() / scale, box.height()),
                      flags | Qt::TextDontClip, text);
    painter_.restore();
}

void ItemPainter::paint(const Page& page, const PageItem& item)
{
    const QRectF box = toDevice(item.rect());
    switch (item.kind) {
    case ItemKind::Text: {
        usePen(-1);
        if (item.style != activeFont_) {
            painter_.setFont(fonts_.at(item.style));
            activeFont_ = item.style;
        }
        const QStringView view = page.view(item);
        // Shares the page's characters without copying them, so this string must not be kept
        // beyond the page.
        const QString text = QString::fromRawData(view.data(), view.size());
        const int flags = int(horizontalFlag(item.align)) | Qt::AlignTop | Qt::TextSingleLine;
        // Clipping costs a saved state per text on a PDF; most texts fit their box anyway.
        const double advance = item.width > 0 ? metrics_.at(item.style).horizontalAdvance(text) : 0;
        // Text that fits is drawn without clipping; a wider one is cut if the item asks for it and
        // narrowed otherwise. An item without width counts as fitting and is not measured.
        if (advance <= box.width())
            painter_.drawText(box, flags | Qt::TextDontClip, text);
        else if (item.clipped)
            painter_.drawText(box, flags, text);
        else
            drawWhole(box, item.align, flags, text, advance);
        break;
    }
    case ItemKind::Line:
        usePen(item.style);
        painter_.drawLine(box.topLeft(), box.bottomRight());
        break;
    case ItemKind::Frame:
        usePen(item.style);
        // Keeps the frame hollow, so what was drawn beneath it stays visible.
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(box);
        break;
    case ItemKind::Image: {
        const QImage& image = document_.images.at(item.data);
        painter_.drawImage(item.keepAspect ? fitted(box, image.size()) : box, image);
        break;
    }
    case ItemKind::Barcode: {
        const BarcodePainter& barcode = document_.barcodePainters.at(item.style);
        if (!barcode)
            break;
        // A barcode painter may change any painter setting, such as the antialiasing that Code 39
        // turns off.
        painter_.save();
        barcode(painter_, box, page.text(item), mapping_.dotsPerMm);
        painter_.restore();
        // Forgets the remembered pen and font, so the next item sets its own again.
        activePen_ = -2;
        activeFont_ = -1;
        break;
    }
    }
}

} // namespace

void paintPage(QPainter& painter, const ReportDocument& document, int page, const PageMapping& mapping)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Made after save() and dropped with the page, because restore() also undoes the font and pen
    // it remembers.
    ItemPainter items(painter, document, mapping);
    const Page& sheet = document.pages.at(page);
    for (const PageItem& item : sheet.items)
        items.paint(sheet, item);
    painter.restore();
}

QPageLayout sheetLayout(const ReportDocument& document)
{
    const bool landscape = document.orientation == Orientation::Landscape;
    // QPageLayout turns the sheet itself, so it needs the upright size: landscape paper of 279 x
    // 216 is passed as 216 x 279 with the landscape flag.
    const QSizeF fed = landscape ? document.paperSize.transposed() : document.paperSize;
    return QPageLayout(QPageSize(fed, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

bool paintDocument(QPagedPaintDevice& device, const ReportDocument& document, int first, int last,
                   const std::function<bool(int page)>& beforePage, const std::function<void()>& abandon)
{
    // Has to come before begin(), so that the first sheet already has the document's paper.
    device.setPageLayout(sheetLayout(document));

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The horizontal resolution serves both axes; 254 dots per inch give 10 units per mm.
    const PageMapping mapping{QPointF(0, 0), device.logicalDpiX() / kMmPerInch};
    for (int page = first; page <= last; ++page) {
        // Asked before newPage(), so a stopped run does not start another sheet. The first page
        // needs no newPage(), as begin() has opened it.
        const bool stopped = beforePage && !beforePage(page);
        if (stopped || (page > first && !device.newPage())) {
            // `abandon` runs only when `beforePage` stopped the run, not when the device refuses a
            // new page, and before end() completes the job.
            if (stopped && abandon)
                abandon();
            painter.end();
            return false;
        }
        paintPage(painter, document, page, mapping);
    }
    // The last output may be written only here, so the result of end() decides success.
    return painter.end();
}

} // namespace zelmar::reports
