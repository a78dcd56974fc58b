#include "reports/ReportBoxes.h"

#include "ui/DateEdit.h"

#include <QGroupBox>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zelmar::reports {

BoxRow dateBoxRow(const QString& objectName, const QString& label, const QString& hint)
{
    return {.objectName = objectName,
            .label = label,
            .hint = hint,
            .makeBox = [](QWidget* parent) -> QLineEdit* { return new DateEdit(parent); },
            .enterMovesOn = false};
}

QGroupBox* makeProgressBox(QWidget* parent, QProgressBar** bar)
{
    auto* box = new QGroupBox(QStringLiteral("Progresso"), parent);
    *bar = new QProgressBar(box);
    (*bar)->setObjectName(QStringLiteral("ProgressBar1"));
    (*bar)->setRange(0, 100);
    (*bar)->setValue(0);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(*bar);
    return box;
}

} // namespace zelmar::reports
