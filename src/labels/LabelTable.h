#pragma once

#include "data/LabelProducts.h"

#include <QString>

#include <array>
#include <vector>

namespace zelmar {

// One label of a line of labels.
struct LabelCell {
    QString code;
    QString name;  // the first 25 characters of the product's name
    QString price; // empty when the label shows none
};

// One line of labels on the sheet, as many cells as the sheet has across (4 large, 5 simple).
struct LabelRow {
    QString index; // running number of the row
    std::array<LabelCell, 5> cells;
};

constexpr qsizetype kLabelNameLength = 25;

// How the rows are filled from the products, in their order.
struct LabelTableChoice {
    int copiesEntry = 0; // the copies combo's entry: 0 "01 de cada", k > 0 k rows of each product
    int perRow = 4;      // with entry 0, consecutive products per row; the rest of a short last row repeats its last product
    int cellsPerRow = 4; // with k > 0, the cells each row fills with the product
};
std::vector<LabelRow> labelRows(const std::vector<LabelProduct>& products, const LabelTableChoice& choice,
                                QString (*priceText)(const LabelProduct&));

// The large labels' price: the sale price as "0.00", none when that reads "0,00" or when prices are not wanted.
QString largeLabelPrice(const LabelProduct& product);
QString noPrice(const LabelProduct& product);
// The simple labels keep "$ " and the sale price in their table (their layout does not print it).
QString simpleLabelPrice(const LabelProduct& product);

// The rows in order of their first code (stable: rows of one code keep their order).
void sortByFirstCode(std::vector<LabelRow>& rows);

// A range code of the large-label window as it is left: an integer with at least six digits, anything else trimmed.
QString rangeCodeText(const QString& typed);

// Why labels cannot be made for these products, empty when they can: the range holds no product, or codes have
// characters Code 39 cannot encode (each such product named with them).
QString labelRefusal(const std::vector<LabelProduct>& products);

} // namespace zelmar
