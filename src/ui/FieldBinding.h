#pragma once

#include "data/Dataset.h"

#include <QObject>
#include <QPointer>

class QLineEdit;

namespace zelmar {

// Shows a field of a dataset's current row in a box and hands what the operator typed back to the row
// (when the box is left, and before the dataset posts or moves).
class FieldBinding : public QObject, public DataLink {
    Q_OBJECT
public:
    // Whether a number pattern only formats the box while it is not being edited, or while editing too.
    enum class PatternUse { Display, DisplayAndEdit };
    // `pattern` formats number fields ("##,##0.00"); while editing the box shows a plain number unless
    // the pattern is for editing too.
    FieldBinding(Dataset& dataset, const QString& field, QLineEdit* edit, const QString& pattern = QString(),
                 PatternUse use = PatternUse::Display);
    ~FieldBinding() override;

    void updateRecord() override;
    void show(); // the current row's value, as the box shows it
    // The box's name in the message that refuses a number it cannot read.
    void setBoxName(const QString& name) { boxName_ = name; }

private:
    QString editingText() const;
    // The box, or null once it is gone or being destroyed.
    QLineEdit* edit() const;

    QPointer<Dataset> dataset_; // the window may destroy its datasets before its boxes
    QString field_;
    QPointer<QObject> box_;
    QString displayPattern_;
    PatternUse patternUse_;
    QString boxName_;
    bool dirty_ = false;
    bool showing_ = false;
};

// A text of a number box as a number; what is not a number counts as 0, as the boxes treat it.
double numberOrZero(const QString& text);

// The text of a number box as a number: blank is 0, "." stands for the decimal comma; what is not a number is
// refused with a message naming the box.
double numberOfBox(const QString& text, const QString& boxName);

} // namespace zelmar
