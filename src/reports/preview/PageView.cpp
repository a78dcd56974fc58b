/*
 * Paints one page of a document at a given number of dots per millimetre, and keeps the widget's
 * fixed size in step with that scale. The document is held by reference and must outlive the
 * view's use of it.
 */
#include "reports/preview/PageView.h"

#include "reports/engine/PagePainter.h"

#include <QPainter>

#include <cmath>

namespace zelmar::reports {

PageView::PageView(const ReportDocument& document, QWidget* parent) : QWidget(parent), document_(document)
{
    setObjectName(QStringLiteral("pageView"));
    setFixedSize(sizeHint());
}

void PageView::setPage(int page)
{
    page_ = page;
    update();
}

void PageView::setDotsPerMm(double dotsPerMm)
{
    dotsPerMm_ = dotsPerMm;
    setFixedSize(sizeHint());
    update();
}

QSize PageView::sizeHint() const
{
    // At 3 dots per millimetre a sheet 210 mm wide takes 630 pixels, and the margins on both sides
    // make it 654.
    const QSizeF sheet = document_.paperSize * dotsPerMm_;
    return QSize(int(std::ceil(sheet.width())) + 2 * kDeskMargin, int(std::ceil(sheet.height())) + 2 * kDeskMargin);
}

QRectF PageView::sheetRect() const
{
    return QRectF(QPointF(kDeskMargin, kDeskMargin), document_.paperSize * dotsPerMm_);
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    const QRectF sheet = sheetRect();
    painter.fillRect(sheet.translated(3, 3), QColor(64, 64, 64));
    painter.fillRect(sheet, Qt::white);
    // A document without pages still shows its blank sheet.
    if (page_ < document_.pageCount())
        paintPage(painter, document_, page_, PageMapping{sheet.topLeft(), dotsPerMm_});
}

} // namespace zelmar::reports
