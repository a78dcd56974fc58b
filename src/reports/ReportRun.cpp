#include "reports/ReportRun.h"

#include "reports/preview/ReportPreview.h"
#include "reports/preview/ReportPrinting.h"

#include <QPointer>
#include <QWidget>

namespace zelmar::reports {

namespace {

// Keeps the button off while the run lasts. Were it focused when disabled, Qt would pass the focus on to the
// next button ("&Retorna"), which an Enter typed during the run or after the preview would press. So the
// window holds the focus meanwhile, and the button gets it back unless the run gave it to a box it refused.
class OffWhileRunning {
public:
    explicit OffWhileRunning(QWidget* button)
        : button_(button), window_(button->window()), hadFocus_(button->hasFocus())
    {
        if (hadFocus_)
            window_->setFocus(Qt::OtherFocusReason);
        button_->setEnabled(false);
    }
    ~OffWhileRunning()
    {
        if (!button_)
            return;
        button_->setEnabled(true);
        const QWidget* focused = window_ ? window_->focusWidget() : nullptr;
        if (hadFocus_ && (!focused || focused == window_))
            button_->setFocus(Qt::OtherFocusReason);
    }
    OffWhileRunning(const OffWhileRunning&) = delete;
    OffWhileRunning& operator=(const OffWhileRunning&) = delete;

private:
    QPointer<QWidget> button_;
    QPointer<QWidget> window_;
    bool hadFocus_;
};

} // namespace

bool runReport(Dialogs& dialogs, QWidget* button, ReportOutput output, const LayoutBuilder& build, QWidget* parent)
{
    const OffWhileRunning off(button);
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
