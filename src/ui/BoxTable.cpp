/*
 * Builds a window's input boxes from a list of row descriptions. For each row the constructor
 * makes the box, sets its rules and length, binds it to its column and makes its label; a second
 * pass then links the boxes for Enter, since a link needs the following box to exist. Column
 * widths and kinds come from the table's metadata, looked up through the dataset's connection. The
 * finished boxes and labels stand in two lists with the same index as the rows, which addRowsTo()
 * relies on.
 */
#include "ui/BoxTable.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "ui/DateEdit.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <optional>

namespace zelmar {

namespace {
// A column of the dataset's table, from the table's metadata (the dataset need not be open).
std::optional<FieldInfo> columnInfo(Dataset& dataset, const QString& column)
{
    // A dataset that names no table has no metadata to look in, so its boxes get neither a length
    // limit nor number handling.
    if (dataset.table().isEmpty())
        return std::nullopt;
    const std::vector<FieldInfo>& fields = dataset.connection().tableFields(dataset.table());
    const auto found = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& field) {
        return field.name.compare(column, Qt::CaseInsensitive) == 0;
    });
    if (found == fields.end())
        return std::nullopt;
    return *found;
}

// Gives 0, meaning no limit, for a column that is unknown or not text.
int columnWidth(Dataset& dataset, const QString& column)
{
    const std::optional<FieldInfo> info = columnInfo(dataset, column);
    return info && info->kind == FieldKind::Text ? info->width : 0;
}

bool isNumberColumn(Dataset& dataset, const QString& column)
{
    const std::optional<FieldInfo> info = columnInfo(dataset, column);
    return info && (info->kind == FieldKind::Float || info->kind == FieldKind::Integer);
}
} // namespace

BoxTable::BoxTable(QWidget* parent, Dataset* dataset, const QList<BoxRow>& entries)
{
    for (const BoxRow& entry : entries) {
        QLineEdit* box = entry.makeBox ? entry.makeBox(parent) : new QLineEdit(parent);
        box->setObjectName(entry.objectName);
        box->setReadOnly(entry.readOnly);
        if (!entry.hint.isEmpty())
            box->setToolTip(entry.hint);
        box->setAccessibleName(entry.label); // names the box in what its input rules say
        // Without a dataset or a column the box is left to the window, and no FieldBinding is
        // made.
        const bool bound = dataset && !entry.column.isEmpty();
        // The row is const, so its rules are copied before the column's kind adds to them.
        InputRules rules = entry.rules;
        if (bound && isNumberColumn(*dataset, entry.column))
            rules.dotToComma = true;
        applyInputRules(box, rules);
        const QString lengthColumn = bound ? entry.column : entry.lengthFrom;
        // A length given in the row wins; otherwise the text column's width counts, taken from
        // `lengthFrom` when the box is not bound. A row with `maxLength` 10 on a column of 40
        // takes 10 characters.
        const int maxLength = entry.maxLength > 0 ? entry.maxLength
            : dataset && !lengthColumn.isEmpty()  ? columnWidth(*dataset, lengthColumn)
                                                  : 0;
        if (maxLength > 0)
            box->setMaxLength(maxLength);
        if (bound)
            (new FieldBinding(*dataset, entry.column, box, entry.pattern, entry.patternUse))->setBoxName(entry.label);
        auto* label = new QLabel(entry.label, parent);
        label->setBuddy(box);
        if (entry.keepIn)
            *entry.keepIn = box;
        if (entry.keepLabelIn)
            *entry.keepLabelIn = label;
        boxes_ << box;
        labels_ << label;
    }
    // The last box has no successor here, so the window decides where Enter goes from it. A row
    // with `enterMovesOn` false breaks the chain at that box only.
    for (int i = 0; i + 1 < size(); ++i)
        if (entries[i].enterMovesOn)
            moveOnEnter(boxes_[i], boxes_[i + 1]);
}

// The returned function holds a reference to the member, not its value, so the member must still
// exist when the BoxTable constructor calls it. The typed pointer is set there, while the table
// itself sees a plain QLineEdit.
std::function<QLineEdit*(QWidget*)> dateBoxIn(DateEdit*& member)
{
    return [&member](QWidget* parent) -> QLineEdit* {
        member = new DateEdit(parent);
        return member;
    };
}

void BoxTable::addRowsTo(QFormLayout* form) const
{
    for (int i = 0; i < size(); ++i)
        form->addRow(labels_[i], boxes_[i]);
}

void chainEnter(const QList<QWidget*>& order)
{
    for (int i = 0; i + 1 < order.size(); ++i)
        moveOnEnter(order[i], order[i + 1]);
}

} // namespace zelmar
