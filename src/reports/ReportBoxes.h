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

// A date box of a report window, held in `member`; Enter from it is wired by the window (wirePeriodEnter).
BoxRow dateBoxRow(const QString& objectName, const QString& label, DateEdit*& member, const QString& hint = {});

// The "Progresso" frame holding the window's progress bar `ProgressBar1`.
QGroupBox* makeProgressBox(QWidget* parent, QProgressBar** bar);

// "&Imprimir" (BitBtn2) running `onPrint`, and BitBtn3 under `returnCaption`, the window's Escape button, which
// closes the window or runs `onReturn` when given one.
QList<QPushButton*> makePrintAndReturnButtons(Window& window, const std::function<void()>& onPrint,
                                              const QString& returnCaption, std::function<void()> onReturn = {});

} // namespace zelmar::reports
