#pragma once

#include "ui/BoxTable.h"

#include <QList>
#include <QString>

#include <functional>

class QGroupBox;
class QProgressBar;
class QPushButton;
class QWidget;

namespace zelmar {
class Window;
}

namespace zelmar::reports {

// A date box of a report window; Enter from it is wired by the window (wirePeriodEnter).
BoxRow dateBoxRow(const QString& objectName, const QString& label, const QString& hint = {});

// The "Progresso" frame holding the window's progress bar `ProgressBar1`.
QGroupBox* makeProgressBox(QWidget* parent, QProgressBar** bar);

// "&Imprimir" (BitBtn2) running `onPrint`, and BitBtn3 under `returnCaption`, which closes the window and is
// its Escape button.
QList<QPushButton*> makePrintAndReturnButtons(Window& window, const std::function<void()>& onPrint,
                                              const QString& returnCaption);

} // namespace zelmar::reports
