#pragma once

#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportLayout.h"

#include "ui/Window.h"

#include <vector>

class QLabel;
class QScrollArea;
class QToolButton;

namespace zelmar {
class Dialogs;
}

namespace zelmar::reports {

class PageView;

// The modal preview of a rendered report: maximised, the page zoomed to the window's width until the operator
// zooms, page navigation, printing on a printer chosen in the print dialog and saving in the layout's export
// formats. Errors of printing and saving reach the default error box; the preview stays open.
class ReportPreview : public Window {
    Q_OBJECT

public:
    ReportPreview(Dialogs& dialogs, ReportDocument document, std::vector<ExportFormat> formats,
                  QWidget* parent = nullptr);

    const ReportDocument& document() const { return document_; }
    int currentPage() const; // 0-based
    double dotsPerMm() const;
    bool fitsWidth() const { return fitWidth_; }

    void showPage(int page);
    void zoomBy(double factor);
    void fitToWidth();
    void print();
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFitWidth();
    void updateControls();

    Dialogs& dialogs_;
    ReportDocument document_;
    std::vector<ExportFormat> formats_;
    bool fitWidth_ = true;
    QScrollArea* scrollArea_ = nullptr;
    PageView* pageView_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QToolButton* firstButton_ = nullptr;
    QToolButton* priorButton_ = nullptr;
    QToolButton* nextButton_ = nullptr;
    QToolButton* lastButton_ = nullptr;
    QToolButton* saveButton_ = nullptr;
};

// Renders the layout and shows it in the modal preview through the dialogs seam.
void previewReport(Dialogs& dialogs, const ReportLayout& layout, QWidget* parent);

} // namespace zelmar::reports
