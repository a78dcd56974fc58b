// A dataset's writes: values set on the current row, appends, edits and deletes written to the table by ID.
#include "data/Dataset.h"

#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/DatasetValues.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace zelmar {

using namespace datasetvalues;

// The width counts UTF-16 units, and a width of 0 sets no limit: with width 3, "abcd" is stored as
// "abc". TextBlob columns are not cut.
QVariant Dataset::cutToWidth(int index, const QVariant& value) const
{
    const FieldInfo& info = fields_[index];
    if (info.kind == FieldKind::Text && info.width > 0 && !value.isNull()) {
        const QString text = value.toString();
        if (text.size() > info.width)
            return text.left(info.width);
    }
    return value;
}

void Dataset::setValue(const QString& name, const QVariant& value)
{
    requireWritable();
    const int index = fieldIndex(name);
    if (index < 0)
        throw ZelmarError(QStringLiteral("Field '%1' not found").arg(name));
    // edit() has to come before the cell changes, because it takes the copy of the row that cancel
    // and post rely on.
    if (state_ == DatasetState::Browse)
        edit();
    // Converting and cutting come before the comparison, so the text "7" set on an Integer cell
    // holding 7 counts as no change and emits nothing.
    const QVariant stored = cutToWidth(index, converted(fields_[index].name, value, fields_[index].kind));
    QVariant& slot = currentRow()[index];
    if (sameValue(slot, stored))
        return;
    slot = stored;
    emit fieldChanged(fields_[index].name);
}

// The new row stays at the end of the view until it is posted.
void Dataset::append()
{
    requireWritable();
    // original_ and state_ describe a single pending row, so an earlier one is written before a
    // new one starts.
    post();
    // The row enters rows_, passes_ and view_ but not order_ or the index; those wait for post,
    // when its final values are known.
    rows_.emplace_back(int(fields_.size()));
    passes_.push_back(1);
    view_.push_back(int(rows_.size()) - 1);
    current_ = count() - 1;
    bof_ = false;
    eof_ = true;
    state_ = DatasetState::Insert;
    original_.clear();
    // With a generator the key is known before posting; otherwise it stays NULL and insertRow
    // reads it back from the database.
    if (!generator_.isEmpty() && hasKey())
        currentRow()[keyIndex_] = connection_.drawId(generator_);
    emit stateChanged();
    emit rowInserted(current_);
    emit afterScroll();
    emit afterInsert();
}

void Dataset::edit()
{
    requireWritable();
    if (state_ != DatasetState::Browse)
        return;
    requireRow();
    // This copy restores the row on cancel, shows updateRow what changed, and lets post find the
    // row's old place in the sort order.
    original_ = currentRow();
    state_ = DatasetState::Edit;
    emit stateChanged();
}

void Dataset::post()
{
    // Links go first, and the state is tested only afterwards, so an edit that a link starts here
    // is still posted.
    for (DataLink* link : links_)
        link->updateRecord();
    if (state_ != DatasetState::Insert && state_ != DatasetState::Edit)
        return;
    emit beforePost();
    const int from = current_;
    const int raw = view_[current_];
    if (state_ == DatasetState::Insert) {
        // The table is written before the view changes: if this throws, the row is still pending
        // in its provisional place. It also comes before indexRow because it may fill in the key.
        insertRow(rows_[raw]);
        view_.erase(view_.begin() + current_);
        indexRow(raw, rows_[raw]);
    } else {
        updateRow(rows_[raw], original_);
        // order_ and view_ are searched by binary search, so the row must be looked up by the
        // values it was sorted with. In a list sorted by name, a row renamed from "Ana" to "Zoe"
        // is removed from under "Ana" and then placed under "Zoe".
        unplaceRow(raw, original_);
        unindexRow(raw, original_);
        indexRow(raw, rows_[raw]);
    }
    placeRow(raw);
    state_ = DatasetState::Browse;
    original_.clear();
    // -1 when the filter now hides the row. The cursor then goes to the first position, while
    // announcePlaced receives the -1 and reports a removal.
    const int to = viewPosition(raw);
    setCurrent(std::max(to, 0));
    emit stateChanged();
    announcePlaced(from, to);
    emit afterPost();
    emit afterScroll();
}

void Dataset::cancel()
{
    const int position = current_;
    const bool inserting = state_ == DatasetState::Insert;
    if (inserting) {
        view_.erase(view_.begin() + current_);
        // Popping the last element is right because append puts the new row at the end of rows_,
        // and neither order_ nor the index refers to it yet.
        rows_.pop_back();
        passes_.pop_back();
        setCurrent(count() - 1);
    } else if (state_ == DatasetState::Edit) {
        currentRow() = original_;
    } else {
        return;
    }
    state_ = DatasetState::Browse;
    original_.clear();
    emit stateChanged();
    if (inserting)
        emit rowRemoved(position);
    else
        emit rowChanged(position);
    emit afterScroll();
}

void Dataset::remove()
{
    requireWritable();
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    requireRow();
    // takeOut finds the row by its stored values, so edited ones must first be put back to those
    // it was placed with.
    if (state_ == DatasetState::Edit)
        cancel();
    if (!hasKey())
        throw ZelmarError(QStringLiteral("Cannot delete from %1").arg(table_));
    connection_.execute(QStringLiteral("DELETE FROM %1 WHERE ID = :ID").arg(table_),
                        {{QStringLiteral("ID"), currentRow()[keyIndex_]}});
    const int position = current_;
    takeOut(view_[current_]);
    // The following row moves into the freed position. Deleting position 4 of 5 rows leaves 4, so
    // the cursor goes to 3; deleting the sole row gives -1.
    setCurrent(std::min(position, count() - 1));
    emit rowRemoved(position);
    emit afterScroll();
}

// Drops the row from memory as remove does, but sends no DELETE; refreshRow uses it when the table
// no longer has the row.
void Dataset::forgetRow()
{
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    requireRow();
    if (state_ == DatasetState::Edit)
        cancel();
    const int position = current_;
    takeOut(view_[current_]);
    setCurrent(std::min(position, count() - 1));
    emit rowRemoved(position);
    emit afterScroll();
}

void Dataset::refreshRow()
{
    post();
    requireRow();
    if (table_.isEmpty() || !hasKey())
        throw ZelmarError(QStringLiteral("Cannot read a row of %1 again").arg(table_));
    // Columns are selected in the order of fields_, which lets the result be read back by index
    // below.
    QStringList columns;
    for (const FieldInfo& info : fields_)
        columns << info.name;
    const int from = current_;
    const int raw = view_[current_];
    QSqlQuery query = connection_.execute(QStringLiteral("SELECT %1 FROM %2 WHERE ID = :ID").arg(columns.join(u','), table_),
                                          {{QStringLiteral("ID"), rows_[raw][keyIndex_]}});
    if (!query.next()) {
        query.finish();
        forgetRow();
        return;
    }
    QVector<QVariant> row(int(fields_.size()));
    for (int i = 0; i < int(fields_.size()); ++i)
        row[i] = normalised(query.value(i), fields_[i].kind);
    query.finish();
    // The row is taken out while rows_ still holds the old values, since both the sorted lookup
    // and the index removal need them.
    unplaceRow(raw, rows_[raw]);
    unindexRow(raw, rows_[raw]);
    rows_[raw] = std::move(row);
    indexRow(raw, rows_[raw]);
    placeRow(raw);
    const int to = viewPosition(raw);
    setCurrent(std::max(to, 0));
    announcePlaced(from, to);
    emit afterScroll();
}

// NULL cells are left out of the statement, so the table's defaults can apply. With ID NULL and
// NAME set as field 1, it becomes INSERT INTO T (NAME) VALUES (:P1) RETURNING ID, and the returned
// number is stored in the row.
void Dataset::insertRow(QVector<QVariant>& row)
{
    QStringList columns;
    QStringList holders;
    QVariantMap params;
    for (int i = 0; i < int(fields_.size()); ++i) {
        if (row[i].isNull())
            continue;
        const QString holder = QStringLiteral("P%1").arg(i);
        columns << fields_[i].name;
        holders << QLatin1Char(':') + holder;
        params[holder] = row[i];
    }
    QString sql = columns.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table_)
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table_, columns.join(u','), holders.join(u','));
    if (hasKey() && row[keyIndex_].isNull()) {
        // The database numbers this table's rows itself; read the number back.
        sql += QStringLiteral(" RETURNING ID");
        row[keyIndex_] = connection_.scalar(sql, params).toInt();
    } else {
        connection_.execute(sql, params);
    }
}

// Assigns just the changed columns, leaving the key out. If PRICE, field 2, is the one that
// differs, the SET part is PRICE = :P2. A cell cleared to NULL is bound as NULL here, not skipped
// as in insertRow.
void Dataset::updateRow(const QVector<QVariant>& row, const QVector<QVariant>& original)
{
    QStringList assignments;
    QVariantMap params;
    for (int i = 0; i < int(fields_.size()); ++i) {
        if (i == keyIndex_ || (sameValue(row[i], original[i])))
            continue;
        const QString holder = QStringLiteral("P%1").arg(i);
        assignments << fields_[i].name + QStringLiteral(" = :") + holder;
        params[holder] = row[i];
    }
    // An edit that ended with the values it began with sends no statement.
    if (assignments.isEmpty())
        return;
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table_, assignments.join(u','));
    if (hasKey()) {
        sql += QStringLiteral(" WHERE ID = :KEYID");
        // The key comes from the row as it was before editing, and the name KEYID cannot clash
        // with the numbered P holders.
        params[QStringLiteral("KEYID")] = original[keyIndex_];
    } else {
        sql += QStringLiteral(" ROWS 1"); // the one-row company table has no key
    }
    connection_.execute(sql, params);
}

} // namespace zelmar
