#pragma once

#include "ui/BoxTable.h"

#include <QString>

class QGroupBox;
class QProgressBar;
class QWidget;

namespace zelmar::reports {

// A date box of a report window; Enter from it is wired by the window (wirePeriodEnter).
BoxRow dateBoxRow(const QString& objectName, const QString& label, const QString& hint = {});

// The "Progresso" frame holding the window's progress bar `ProgressBar1`.
QGroupBox* makeProgressBox(QWidget* parent, QProgressBar** bar);

} // namespace zelmar::reports
