/*
 * Carries typed text one way, from a line edit into a dataset field as a hash. Typing sets a mark
 * and puts a browsing dataset into edit; updateRecord writes only while that mark is set, and
 * scrolling clears both.
 */
#include "ui/PasswordBinding.h"

#include "core/PasswordHash.h"

#include <QLineEdit>

namespace zelmar {

PasswordBinding::PasswordBinding(Dataset& dataset, const QString& field, QLineEdit* edit)
    : QObject(edit), dataset_(dataset), field_(field), edit_(edit)
{
    dataset_.addDataLink(this);
    connect(&dataset_, &Dataset::afterScroll, this, &PasswordBinding::clear);
    // textEdited comes from the operator's typing, not from clear(), so emptying the box on a
    // scroll starts no edit.
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        typed_ = true;
        if (dataset_.state() == DatasetState::Browse && !dataset_.isEmpty())
            dataset_.edit();
    });
    clear();
}

PasswordBinding::~PasswordBinding() { dataset_.removeDataLink(this); }

void PasswordBinding::clear()
{
    typed_ = false;
    if (edit_)
        edit_->clear();
}

bool PasswordBinding::holdsPassword() const { return edit_ && !normalisedPassword(edit_->text()).isEmpty(); }

void PasswordBinding::updateRecord()
{
    if (!typed_ || !edit_ || !dataset_.isOpen() || dataset_.isEmpty())
        return;
    typed_ = false;
    if (holdsPassword())
        dataset_.setValue(field_, hashPassword(edit_->text()));
}

} // namespace zelmar
