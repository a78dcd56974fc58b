#pragma once

#include "reports/engine/ReportLayout.h"

#include <functional>
#include <optional>

class QWidget;

namespace zelmar {
class Dialogs;
}

namespace zelmar::reports {

enum class ReportOutput {
    Preview, // the modal preview, from which the operator may print or save
    Printer, // straight to the default printer
};

// Builds the layout of one run: reads the inputs and the rows; nullopt when the inputs were refused (the
// builder has said why), and the run stops there.
using LayoutBuilder = std::function<std::optional<ReportLayout>()>;

// One run of a report window. `button` (the one that started the run) stays disabled while the layout is built
// and previewed or printed, and is enabled again however the run ends, with the focus back on it when it had it
// (unless the run put it on a box it refused); an error still goes on to the default error box. True when the layout
// was built and handed to the output.
bool runReport(Dialogs& dialogs, QWidget* button, ReportOutput output, const LayoutBuilder& build, QWidget* parent);

} // namespace zelmar::reports
