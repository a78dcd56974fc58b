/*
 * Fills the drop-down once, with the cost centres read when it is made, and leaves the rest to two
 * focus handlers: one widens it, the other narrows it again and passes the chosen code on.
 */
#include "stock/CostCentrePicker.h"

#include "core/NumberFormat.h"
#include "data/StockLookups.h"
#include "ui/InputRules.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace zelmar {

namespace {
constexpr int kClosedWidth = 31;
} // namespace

QComboBox* makeCostCentrePicker(QWidget* parent, Connection& connection, QLineEdit* codeBox, int openWidth,
                                std::function<void()> picked)
{
    auto* picker = new QComboBox(parent);
    picker->setObjectName(QStringLiteral("ComboBox1"));
    picker->setToolTip(QStringLiteral("Escolha um Centro de Custo"));
    for (const CostCentreEntry& entry : readCostCentres(connection))
        picker->addItem(formatNumber(QStringLiteral("#0"), entry.code).rightJustified(10) + QStringLiteral(" - ")
                        + entry.name);
    picker->setCurrentIndex(picker->count() > 0 ? 0 : -1);
    picker->setFixedWidth(kClosedWidth);
    picker->view()->setMinimumWidth(openWidth);
    onFocusIn(picker, [picker, openWidth] { picker->setFixedWidth(openWidth); });
    onFocusOut(picker, [picker, codeBox, picked = std::move(picked)] {
        picker->setFixedWidth(kClosedWidth);
        // Without cost centres the index is -1, and the code box keeps what it holds.
        if (picker->currentIndex() < 0)
            return;
        // The 10 must match rightJustified(10) above: code 42 is stored as eight blanks and "42",
        // and trimming gives "42" back.
        codeBox->setText(picker->currentText().left(10).trimmed());
        if (picked)
            picked();
    });
    moveOnEnter(picker, codeBox);
    return picker;
}

} // namespace zelmar
