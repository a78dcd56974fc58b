#pragma once

#include "reports/engine/ReportDocument.h"

#include <QWidget>

namespace zelmar::reports {

// One page of a document on screen: the white sheet at a scale, on a grey desk.
class PageView : public QWidget {
public:
    static constexpr int kDeskMargin = 12;

    PageView(const ReportDocument& document, QWidget* parent = nullptr);
    void setPage(int page);
    int page() const { return page_; }
    void setDotsPerMm(double dotsPerMm);
    double dotsPerMm() const { return dotsPerMm_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF sheetRect() const;

    const ReportDocument& document_;
    int page_ = 0;
    double dotsPerMm_ = 3;
};

} // namespace zelmar::reports
