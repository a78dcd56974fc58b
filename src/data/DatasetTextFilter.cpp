// A filter on one text column, run over a copy of the column laid out in sort order.
#include "data/Dataset.h"
#include "data/DatasetValues.h"

namespace zelmar {

using namespace datasetvalues;

Dataset::TextColumn::Entry Dataset::textEntry(TextColumn& text, int raw) const
{
    const QVariant& value = rows_[raw][text.column];
    if (value.isNull())
        return {raw, -1, 0};
    const QString* characters = typed<QString>(value);
    const qsizetype offset = qsizetype(text.characters.size());
    if (!characters)
        return {raw, 0, offset}; // read as empty text, as a row predicate reads it
    text.characters.insert(text.characters.end(), characters->begin(), characters->end());
    return {raw, int(characters->size()), offset};
}

// A text filter runs over the column's copy, made here on first use; false when the filter is of another kind.
bool Dataset::applyTextFilter()
{
    if (textFilterField_.isEmpty())
        return false;
    const int column = fieldIndex(textFilterField_);
    if (column < 0 || (fields_[column].kind != FieldKind::Text && fields_[column].kind != FieldKind::TextBlob))
        return false;
    if (!textColumn_ || textColumn_->column != column) {
        TextColumn& text = textColumn_.emplace();
        text.column = column;
        qsizetype size = 0;
        for (int raw : order_)
            if (const QString* characters = typed<QString>(rows_[raw][column]))
                size += characters->size();
        text.characters.reserve(std::size_t(size));
        text.entries.reserve(order_.size());
        for (int raw : order_)
            text.entries.push_back(textEntry(text, raw));
        text.builtSize = size;
    }
    // Written through plain pointers: the loop runs once per row of a long list on every filter.
    view_.resize(textColumn_->entries.size());
    int* shown = view_.data();
    char* passes = passes_.data();
    const QChar* characters = textColumn_->characters.data();
    for (const TextColumn::Entry& entry : textColumn_->entries) {
        if (entry.length >= 0 && textPredicate_(QStringView(characters + entry.offset, entry.length))) {
            passes[entry.raw] = 1;
            *shown++ = entry.raw;
        }
    }
    view_.resize(std::size_t(shown - view_.data()));
    return true;
}

// A written row's text goes after the others; the copy is made again once rewritten text outgrows it.
void Dataset::placeText(std::size_t position, int raw)
{
    TextColumn& text = *textColumn_;
    text.entries.insert(text.entries.begin() + std::ptrdiff_t(position), textEntry(text, raw));
    if (qsizetype(text.characters.size()) > 2 * text.builtSize + 65536)
        textColumn_.reset();
}

void Dataset::setTextFilter(const QString& field, std::function<bool(QStringView)> predicate)
{
    if (!predicate) {
        setFilter(nullptr);
        return;
    }
    post();
    // Rows written later are tested one by one through the row predicate.
    filter_ = [field, predicate](const DatasetRow& row) { return !row.isNull(field) && predicate(row.text(field)); };
    textFilterField_ = field;
    textPredicate_ = std::move(predicate);
    filterChanged();
}

} // namespace zelmar
