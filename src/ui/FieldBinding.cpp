/*
 * Keeps a line edit and one field of a dataset's current row in step. Dataset signals lead to
 * show(), which writes the field's text into the box; typing sets dirty_ and puts a browsing,
 * non-empty dataset into edit state; leaving the box runs updateRecord(), which converts the text
 * by the field's kind and stores it. While dirty_ is set, state and field changes leave the box
 * alone, but a scroll redraws it regardless, so typed text has to reach the row before the cursor
 * moves. A number or date that cannot be read throws ZelmarError.
 */
#include "ui/FieldBinding.h"

#include "core/DateText.h"
#include "core/NumberFormat.h"
#include "core/ZelmarError.h"
#include "ui/BoxValues.h"
#include "ui/DateEdit.h"
#include "ui/InputRules.h"

#include <QLineEdit>

#include <cmath>

namespace zelmar {

double numberOrZero(const QString& text) { return parseNumber(text).value_or(0.0); }

double numberOfBox(const QString& text, const QString& boxName)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    if (const std::optional<double> number = boxNumber(text))
        return *number;
    throw ZelmarError(notANumberText(text, boxName));
}

namespace {
QString plainNumber(double value)
{
    // Enough decimals to edit any stored value, none of the display's thousands separators.
    return formatNumber(QStringLiteral("0.##########"), value);
}
} // namespace

FieldBinding::FieldBinding(Dataset& dataset, const QString& field, QLineEdit* edit, const QString& pattern,
                           PatternUse use)
    : QObject(edit), dataset_(&dataset), field_(field), box_(edit), displayPattern_(pattern), patternUse_(use)
{
    dataset_->addDataLink(this);
    connect(dataset_, &Dataset::afterScroll, this, &FieldBinding::show);
    connect(dataset_, &Dataset::stateChanged, this, [this] {
        if (!dirty_)
            show();
    });
    connect(dataset_, &Dataset::fieldChanged, this, [this](const QString& changed) {
        if (changed.compare(field_, Qt::CaseInsensitive) == 0 && !dirty_)
            show();
    });
    connect(edit, &QLineEdit::textEdited, this, [this] {
        if (showing_ || !dataset_)
            return;
        // Set before edit(), so that a stateChanged raised by it finds the box dirty and does not
        // overwrite the typed text.
        dirty_ = true;
        if (dataset_->state() == DatasetState::Browse && !dataset_->isEmpty())
            dataset_->edit();
    });
    onFocusIn(edit, [this] {
        if (dataset_ && !displayPattern_.isEmpty() && !dirty_ && dataset_->isOpen() && !dataset_->isEmpty()) {
            showing_ = true;
            if (QLineEdit* box = this->edit())
                box->setText(editingText());
            showing_ = false;
        }
    });
    onFocusOut(edit, [this] {
        // If this throws, show() is not reached and the refused text stays in the box.
        updateRecord();
        show();
    });
    show();
}

FieldBinding::~FieldBinding()
{
    if (dataset_)
        dataset_->removeDataLink(this);
}

// Once the QLineEdit part is destroyed the cast gives null, even if the pointer still holds the
// object.
QLineEdit* FieldBinding::edit() const { return qobject_cast<QLineEdit*>(box_.data()); }

QString FieldBinding::editingText() const
{
    const QVariant value = dataset_->value(field_);
    if (value.isNull())
        return QString();
    // Integer fields take the default branch, so the pattern does not apply to them here, even
    // with DisplayAndEdit.
    switch (dataset_->field(field_).kind) {
    case FieldKind::Float:
        return patternUse_ == PatternUse::DisplayAndEdit && !displayPattern_.isEmpty()
                   ? formatNumber(displayPattern_, value.toDouble())
                   : plainNumber(value.toDouble());
    case FieldKind::Date: return formatShortDate(value.toDate());
    default: return value.toString();
    }
}

void FieldBinding::show()
{
    QLineEdit* box = edit();
    if (!box || !dataset_)
        return;
    showing_ = true;
    dirty_ = false;
    // Stays empty, which clears the box, when the dataset is closed or empty or lacks the field.
    QString text;
    if (dataset_->isOpen() && !dataset_->isEmpty() && dataset_->fieldIndex(field_) >= 0) {
        const QVariant value = dataset_->value(field_);
        const FieldKind kind = dataset_->field(field_).kind;
        const bool numeric = kind == FieldKind::Float || kind == FieldKind::Integer;
        if (!value.isNull() && numeric && !displayPattern_.isEmpty() && !box->hasFocus())
            text = formatNumber(displayPattern_, value.toDouble());
        else
            text = editingText();
    }
    // A box already showing the text is left as it is: setting it again lays the text out anew, tens of
    // microseconds a box on every move of the cursor.
    if (box->text() != text)
        box->setText(text);
    showing_ = false;
}

void FieldBinding::updateRecord()
{
    QLineEdit* box = edit();
    if (!dirty_ || !box || !dataset_ || !dataset_->isOpen() || dataset_->isEmpty())
        return;
    const QString text = box->text();
    const QString name = boxName_.isEmpty() ? box->objectName() : boxName_;
    QVariant value;
    switch (dataset_->field(field_).kind) {
    case FieldKind::Integer: {
        const double number = numberOfBox(text, name); // refused, the box keeps its text and stays unsaved
        // The fraction is dropped, so 2.9 is stored as 2; from 2147483648 up in magnitude 0 is
        // stored, which keeps the conversion within int.
        value = std::abs(number) < 2147483648.0 ? int(number) : 0;
        break;
    }
    case FieldKind::Float:
        value = numberOfBox(text, name);
        break;
    case FieldKind::Date: {
        // Cleared before parsing, unlike for numbers: after a refused date the box counts as
        // unedited, and the next show() puts the row's value back.
        dirty_ = false;
        auto* dateEdit = qobject_cast<DateEdit*>(box);
        if (dateEdit ? dateEdit->isBlank() : text.trimmed().isEmpty())
            break;
        const auto date = parseShortDate(text);
        if (!date)
            throw ZelmarError(notADateText(text, name));
        value = *date;
        break;
    }
    default:
        value = text;
    }
    // Cleared first, so that a fieldChanged for this field can refresh the box.
    dirty_ = false;
    dataset_->setValue(field_, value);
}

} // namespace zelmar
