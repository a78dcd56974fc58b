#include "data/Dataset.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>

namespace zelmar {

namespace {

bool bothNull(const QVariant& a, const QVariant& b) { return a.isNull() && b.isNull(); }

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return bothNull(a, b);
    return a == b;
}

int compareValues(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    if (order == QPartialOrdering::Equivalent)
        return 0;
    return QString::compare(a.toString(), b.toString());
}

FieldKind kindOfValue(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: return FieldKind::Integer;
    case QMetaType::Double: case QMetaType::Float: return FieldKind::Float;
    case QMetaType::QDate: return FieldKind::Date;
    case QMetaType::QTime: return FieldKind::Time;
    case QMetaType::QDateTime: return FieldKind::Timestamp;
    case QMetaType::QByteArray: return FieldKind::Blob;
    case QMetaType::QString: return FieldKind::Text;
    default: return FieldKind::Other;
    }
}

// Values as the windows expect them: typed by the column, NULL as an invalid QVariant.
QVariant normalised(const QVariant& raw, FieldKind kind)
{
    if (raw.isNull())
        return QVariant();
    switch (kind) {
    case FieldKind::Integer: return raw.toInt();
    case FieldKind::Float: return raw.toDouble();
    case FieldKind::Date: return raw.toDate();
    case FieldKind::Text: return raw.toString();
    case FieldKind::TextBlob: return raw.metaType().id() == QMetaType::QByteArray ? QString::fromUtf8(raw.toByteArray())
                                                                                 : raw.toString();
    default: return raw;
    }
}

QVariant converted(const QString& field, const QVariant& value, FieldKind kind)
{
    if (value.isNull())
        return QVariant();
    QMetaType target;
    switch (kind) {
    case FieldKind::Integer: target = QMetaType::fromType<int>(); break;
    case FieldKind::Float: target = QMetaType::fromType<double>(); break;
    case FieldKind::Date: target = QMetaType::fromType<QDate>(); break;
    case FieldKind::Text: case FieldKind::TextBlob: target = QMetaType::fromType<QString>(); break;
    case FieldKind::Blob: target = QMetaType::fromType<QByteArray>(); break;
    default: return value;
    }
    if (value.metaType() == target)
        return value;
    QVariant copy = value;
    if (!copy.convert(target) || (kind == FieldKind::Date && !copy.toDate().isValid()))
        throw ZelmarError(QStringLiteral("'%1' is not a valid value for field '%2'").arg(value.toString(), field));
    return copy;
}

} // namespace

QVariant DatasetRow::value(const QString& field) const
{
    const int index = dataset_.fieldIndex(field);
    return index < 0 ? QVariant() : values_[index];
}

double DatasetRow::number(const QString& field) const { return value(field).toDouble(); }

Dataset::Dataset(Connection& connection, const QString& table, QObject* parent)
    : QObject(parent), connection_(connection), table_(table.toUpper())
{
}

Dataset::Dataset(Connection& connection, const QString& sql, ReadOnlyTag, QObject* parent)
    : QObject(parent), connection_(connection), sql_(sql), readOnly_(true)
{
}

Dataset* Dataset::query(Connection& connection, const QString& sql, QObject* parent)
{
    return new Dataset(connection, sql, ReadOnlyTag{}, parent);
}

void Dataset::open()
{
    if (isOpen())
        close();
    readRows();
    state_ = DatasetState::Browse;
    rebuildView(-1);
    first();
    emit stateChanged();
    emit rowsChanged();
    emit afterScroll();
}

void Dataset::close()
{
    if (!isOpen())
        return;
    rows_.clear();
    view_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    state_ = DatasetState::Inactive;
    emit stateChanged();
    emit rowsChanged();
    emit afterScroll();
}

void Dataset::refresh()
{
    if (!isOpen()) {
        open();
        return;
    }
    post(); // a pending edit is written first
    const QVariant key = (current_ >= 0 && hasKey()) ? currentRow()[keyIndex_] : QVariant();
    const int position = current_;
    readRows();
    rebuildView(-1);
    if (!key.isNull())
        locate(QStringLiteral("ID"), key);
    else
        setCurrent(std::min(position, count() - 1));
    emit rowsChanged();
    emit afterScroll();
}

void Dataset::readRows()
{
    const QString sql = sql_.isEmpty() ? QStringLiteral("SELECT * FROM ") + table_ : sql_;
    QSqlQuery query = connection_.execute(sql, params_);
    const QSqlRecord record = query.record();
    fields_.clear();
    const std::vector<FieldInfo>* tableFields = table_.isEmpty() ? nullptr : &connection_.tableFields(table_);
    for (int i = 0; i < record.count(); ++i) {
        FieldInfo info{record.fieldName(i).toUpper(), FieldKind::Other, 0};
        auto match = tableFields ? std::find_if(tableFields->begin(), tableFields->end(),
                                                [&](const FieldInfo& f) { return f.name == info.name; })
                                 : std::vector<FieldInfo>::const_iterator();
        if (tableFields && match != tableFields->end())
            info = *match;
        else
            info.kind = kindOfValue(QVariant(record.field(i).metaType()));
        fields_.push_back(info);
    }
    keyIndex_ = table_.isEmpty() ? -1 : fieldIndex(QStringLiteral("ID"));
    rows_.clear();
    const int columns = int(fields_.size());
    while (query.next()) {
        QVector<QVariant> row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = normalised(query.value(i), fields_[i].kind);
        rows_.push_back(std::move(row));
    }
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
}

void Dataset::rebuildView(int keepRawRow)
{
    view_.clear();
    view_.reserve(rows_.size());
    for (int i = 0; i < int(rows_.size()); ++i)
        if (!filter_ || filter_(DatasetRow(*this, rows_[i])))
            view_.push_back(i);
    if (!sort_.isEmpty()) {
        std::vector<std::pair<int, bool>> keys;
        for (const QString& entry : sort_) {
            const QStringList parts = entry.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const int index = parts.isEmpty() ? -1 : fieldIndex(parts.first());
            if (index >= 0)
                keys.emplace_back(index, parts.size() > 1 && parts[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0);
        }
        std::stable_sort(view_.begin(), view_.end(), [&](int a, int b) {
            for (const auto& [index, descending] : keys) {
                const int order = compareValues(rows_[a][index], rows_[b][index]);
                if (order != 0)
                    return descending ? order > 0 : order < 0;
            }
            return false;
        });
    }
    current_ = -1;
    if (keepRawRow >= 0) {
        auto found = std::find(view_.begin(), view_.end(), keepRawRow);
        if (found != view_.end())
            current_ = int(found - view_.begin());
    }
    if (current_ < 0 && !view_.empty())
        current_ = 0;
    bof_ = current_ <= 0;
    eof_ = view_.empty();
}

void Dataset::setCurrent(int position)
{
    current_ = view_.empty() ? -1 : std::clamp(position, 0, count() - 1);
    bof_ = current_ <= 0;
    eof_ = view_.empty();
}

void Dataset::first()
{
    post();
    setCurrent(0);
    bof_ = true;
    emit afterScroll();
}

void Dataset::last()
{
    post();
    setCurrent(count() - 1);
    eof_ = true;
    emit afterScroll();
}

void Dataset::next()
{
    post();
    if (current_ >= 0 && current_ < count() - 1) {
        ++current_;
        bof_ = eof_ = false;
        emit afterScroll();
    } else {
        eof_ = true;
    }
}

void Dataset::prior()
{
    post();
    if (current_ > 0) {
        --current_;
        bof_ = eof_ = false;
        emit afterScroll();
    } else {
        bof_ = true;
    }
}

void Dataset::moveTo(int position)
{
    if (position == current_)
        return;
    post();
    setCurrent(position);
    emit afterScroll();
}

bool Dataset::locate(const QString& field, const QVariant& value, int options)
{
    const int index = fieldIndex(field);
    if (index < 0)
        throw ZelmarError(QStringLiteral("Field '%1' not found").arg(field));
    const Qt::CaseSensitivity sensitivity = (options & CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int position = 0; position < count(); ++position) {
        const QVariant& candidate = rows_[view_[position]][index];
        bool match;
        if (candidate.isNull() || value.isNull())
            match = candidate.isNull() && value.isNull();
        else if (fields_[index].kind == FieldKind::Text || fields_[index].kind == FieldKind::TextBlob) {
            const QString text = candidate.toString();
            match = (options & PartialKey) ? text.startsWith(value.toString(), sensitivity)
                                           : text.compare(value.toString(), sensitivity) == 0;
        } else {
            match = compareValues(candidate, value) == 0;
        }
        if (match) {
            moveTo(position);
            return true;
        }
    }
    return false;
}

int Dataset::fieldIndex(const QString& field) const
{
    for (int i = 0; i < int(fields_.size()); ++i)
        if (fields_[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const FieldInfo& Dataset::field(const QString& field) const
{
    const int index = fieldIndex(field);
    if (index < 0)
        throw ZelmarError(QStringLiteral("Field '%1' not found").arg(field));
    return fields_[index];
}

void Dataset::requireRow() const
{
    if (!isOpen())
        throw ZelmarError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (current_ < 0)
        throw ZelmarError(QStringLiteral("Cannot perform this operation on an empty dataset"));
}

void Dataset::requireWritable() const
{
    if (readOnly_ || table_.isEmpty())
        throw ZelmarError(QStringLiteral("Cannot modify a read-only dataset"));
    if (!isOpen())
        throw ZelmarError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

const QVector<QVariant>& Dataset::currentRow() const { return rows_[view_[current_]]; }
QVector<QVariant>& Dataset::currentRow() { return rows_[view_[current_]]; }

QVariant Dataset::value(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw ZelmarError(QStringLiteral("Field '%1' not found").arg(name));
    requireRow();
    return currentRow()[index];
}

bool Dataset::isNull(const QString& field) const { return value(field).isNull(); }
QString Dataset::text(const QString& field) const { return value(field).toString(); }
double Dataset::number(const QString& field) const { return value(field).toDouble(); }
int Dataset::integer(const QString& field) const { return value(field).toInt(); }
QDate Dataset::date(const QString& field) const { return value(field).toDate(); }
QByteArray Dataset::blob(const QString& field) const { return value(field).toByteArray(); }

QVariant Dataset::valueAt(int position, const QString& field) const
{
    const int index = fieldIndex(field);
    if (index < 0 || position < 0 || position >= count())
        return QVariant();
    return rows_[view_[position]][index];
}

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
    if (state_ == DatasetState::Browse)
        edit();
    const QVariant stored = cutToWidth(index, converted(fields_[index].name, value, fields_[index].kind));
    QVariant& slot = currentRow()[index];
    if (sameValue(slot, stored))
        return;
    slot = stored;
    emit fieldChanged(fields_[index].name);
}

void Dataset::append()
{
    requireWritable();
    post();
    rows_.emplace_back(int(fields_.size()));
    view_.push_back(int(rows_.size()) - 1);
    current_ = count() - 1;
    bof_ = false;
    eof_ = true;
    state_ = DatasetState::Insert;
    original_.clear();
    if (!generator_.isEmpty() && hasKey())
        currentRow()[keyIndex_] = connection_.drawId(generator_);
    emit stateChanged();
    emit rowsChanged();
    emit afterScroll();
    emit afterInsert();
}

void Dataset::edit()
{
    requireWritable();
    if (state_ != DatasetState::Browse)
        return;
    requireRow();
    original_ = currentRow();
    state_ = DatasetState::Edit;
    emit stateChanged();
}

void Dataset::post()
{
    for (DataLink* link : links_)
        link->updateRecord();
    if (state_ != DatasetState::Insert && state_ != DatasetState::Edit)
        return;
    emit beforePost();
    const int raw = view_[current_];
    if (state_ == DatasetState::Insert)
        insertRow(rows_[raw]);
    else
        updateRow(rows_[raw], original_);
    state_ = DatasetState::Browse;
    original_.clear();
    rebuildView(raw);
    emit stateChanged();
    emit rowsChanged();
    emit afterPost();
    emit afterScroll();
}

void Dataset::cancel()
{
    if (state_ == DatasetState::Insert) {
        const int raw = view_[current_];
        rows_.erase(rows_.begin() + raw);
        rebuildView(-1);
        setCurrent(count() - 1);
    } else if (state_ == DatasetState::Edit) {
        currentRow() = original_;
    } else {
        return;
    }
    state_ = DatasetState::Browse;
    original_.clear();
    emit stateChanged();
    emit rowsChanged();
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
    if (state_ == DatasetState::Edit)
        cancel();
    if (!hasKey())
        throw ZelmarError(QStringLiteral("Cannot delete from %1").arg(table_));
    connection_.execute(QStringLiteral("DELETE FROM %1 WHERE ID = :ID").arg(table_),
                        {{QStringLiteral("ID"), currentRow()[keyIndex_]}});
    const int position = current_;
    rows_.erase(rows_.begin() + view_[current_]);
    rebuildView(-1);
    setCurrent(std::min(position, count() - 1));
    emit rowsChanged();
    emit afterScroll();
}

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
    if (assignments.isEmpty())
        return;
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table_, assignments.join(u','));
    if (hasKey()) {
        sql += QStringLiteral(" WHERE ID = :KEYID");
        params[QStringLiteral("KEYID")] = original[keyIndex_];
    } else {
        sql += QStringLiteral(" ROWS 1"); // the one-row company table has no key
    }
    connection_.execute(sql, params);
}

void Dataset::setSort(const QStringList& fields)
{
    post();
    sort_ = fields;
    if (!isOpen())
        return;
    rebuildView(current_ >= 0 ? view_[current_] : -1);
    emit rowsChanged();
    emit afterScroll();
}

void Dataset::setFilter(std::function<bool(const DatasetRow&)> predicate)
{
    post();
    filter_ = std::move(predicate);
    if (!isOpen())
        return;
    rebuildView(current_ >= 0 ? view_[current_] : -1);
    emit rowsChanged();
    emit afterScroll();
}

void Dataset::removeDataLink(DataLink* link) { links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end()); }

} // namespace zelmar
