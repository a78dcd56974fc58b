#pragma once

#include <QDate>
#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

namespace zelmar {

class DateEdit;
class Dialogs;

// What a number box must hold to be stored.
enum class NumberRule {
    BlankIsZero, // an empty box counts as 0
    Required,    // an empty box is refused
    NotZero,     // a quantity: empty or 0 is refused, since nothing would move
};

// The text of a number box as a number ("." stands for the decimal comma); nullopt for what is no number, one
// too large for a double among them.
std::optional<double> boxNumber(const QString& text);
// The refusal of a text that is not a number, naming the box.
QString notANumberText(const QString& text, const QString& boxName);

// The refusal of a date box's text that is no date, naming the box.
QString notADateText(const QString& text, const QString& boxName);

// The box's name as the operator reads it beside the box: its label (BoxTable sets it), else its objectName.
QString boxName(const QLineEdit& box);

// The number a window stores from `box`. A refusal is said naming the box, the box gets the focus back ready
// for typing over, and nullopt comes back: nothing is stored from a box that holds no number.
std::optional<double> numberInBox(QLineEdit* box, Dialogs& dialogs, QWidget* parent,
                                  NumberRule rule = NumberRule::BlankIsZero);

// The date a window stores from a date box. An empty or impossible date (31/02/26) is refused as numberInBox
// refuses a number: a ledger row without its date would drop out of every balance "to a date".
std::optional<QDate> dateInBox(DateEdit* box, Dialogs& dialogs, QWidget* parent);

} // namespace zelmar
