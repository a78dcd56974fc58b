/*
 * Builds one radio button per item and uses the item's position as its id in the button group, so
 * reading, setting and signalling the choice all work on the same number.
 */
#include "ui/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelmar {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int selected, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(QStringLiteral("Item%1").arg(i));
        buttons_->addButton(button, i);
        layout->addWidget(button);
    }
    // Set before the connection below, so the initial choice emits nothing.
    setItemIndex(selected);
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // A change toggles two buttons, the old one off and the new one on; only the second is
        // reported.
        if (checked)
            emit itemIndexChanged(id);
    });
}

// -1 when no button is checked.
int RadioGroup::itemIndex() const { return buttons_->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    // An index without a button leaves the choice as it was.
    if (auto* button = buttons_->button(index))
        button->setChecked(true);
}

QString RadioGroup::itemText() const
{
    auto* button = buttons_->checkedButton();
    return button ? button->text() : QString();
}

} // namespace zelmar
