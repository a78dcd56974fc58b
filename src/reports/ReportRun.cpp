#include "reports/ReportRun.h"

#include "reports/preview/ReportPreview.h"
#include "reports/preview/ReportPrinting.h"

#include <QPointer>
#include <QWidget>

namespace zelmar::reports {

namespace {

class DisabledWhileRunning {
public:
    explicit DisabledWhileRunning(QWidget* widget) : widget_(widget) { widget_->setEnabled(false); }
    ~DisabledWhileRunning()
    {
        if (widget_)
            widget_->setEnabled(true);
    }
    DisabledWhileRunning(const DisabledWhileRunning&) = delete;
    DisabledWhileRunning& operator=(const DisabledWhileRunning&) = delete;

private:
    QPointer<QWidget> widget_;
};

} // namespace

bool runReport(Dialogs& dialogs, QWidget* button, ReportOutput output, const LayoutBuilder& build, QWidget* parent)
{
    const DisabledWhileRunning disabled(button);
    const std::optional<ReportLayout> layout = build();
    if (!layout)
        return false;
    if (output == ReportOutput::Printer)
        printReport(*layout, parent);
    else
        previewReport(dialogs, *layout, parent);
    return true;
}

} // namespace zelmar::reports
