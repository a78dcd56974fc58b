#pragma once

#include "ui/FieldBinding.h"
#include "ui/InputRules.h"

#include <QList>
#include <QString>

#include <functional>

class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace zelmar {

class Dataset;
class DateEdit;

// One labelled box of a window, as a row of its box table.
struct BoxRow {
    QString objectName; // the component name
    QString label;
    QString column = {}; // the bound field; empty for a box the window reads itself
    InputRules rules = {};
    bool readOnly = false;
    QString hint = {};
    QString pattern = {}; // number pattern of the bound field ("##,##0.00")
    FieldBinding::PatternUse patternUse = FieldBinding::PatternUse::Display;
    int maxLength = 0;                                // characters; 0 takes the bound text column's width
    std::function<QLineEdit*(QWidget*)> makeBox = {}; // another kind of box (a date box); a plain one otherwise
    bool enterMovesOn = true;                         // false: the window decides where Enter goes from this box
    QString lengthFrom = {};        // a box the window reads itself, as long as this column of the dataset holds
    QLineEdit** keepIn = nullptr;   // the window's member that holds the box
    QLabel** keepLabelIn = nullptr; // the window's member that holds the box's label
};

// A row's `makeBox` for a masked date box held in the window's member, typed as such.
std::function<QLineEdit*(QWidget*)> dateBoxIn(DateEdit*& member);

// The boxes of a window made from its box table: each with its component name, label, input rules and hint,
// bound to its column and taking at most what the column holds (a number column's box takes "." for ",", and
// refuses with a message what it cannot read as a number), and chained so that Enter moves from one to
// the next in table order.
class BoxTable {
public:
    // `dataset` may be null when no box is bound; it need not be open yet.
    BoxTable(QWidget* parent, Dataset* dataset, const QList<BoxRow>& entries);

    int size() const { return int(boxes_.size()); }
    QLineEdit* at(int index) const { return boxes_.at(index); }
    QLabel* labelAt(int index) const { return labels_.at(index); }
    QLineEdit* first() const { return boxes_.first(); }
    QLineEdit* last() const { return boxes_.last(); }
    const QList<QLineEdit*>& boxes() const { return boxes_; }

    // One form row a box: its label, then the box.
    void addRowsTo(QFormLayout* form) const;

private:
    QList<QLineEdit*> boxes_;
    QList<QLabel*> labels_;
};

// Enter in each widget moves the focus to the next one of the list (the key is swallowed).
void chainEnter(const QList<QWidget*>& order);

} // namespace zelmar
