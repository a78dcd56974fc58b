/*
 * Turns a product list into the rows the sheet layouts print, and decides beforehand whether the
 * list can be labelled. The window passes its price format in as a function, so one row builder
 * serves both sheets. Checking, building and sorting are separate calls: labelRefusal runs when
 * the products are read, labelRows after that, and sortByFirstCode on finished rows. Nothing is
 * kept between calls.
 */
#include "labels/LabelTable.h"

#include "core/NumberFormat.h"
#include "core/ProductCode.h"
#include "reports/engine/Code39.h"

#include <QStringList>

#include <algorithm>

namespace zelmar {

namespace {

LabelCell cellOf(const LabelProduct& product, QString (*priceText)(const LabelProduct&))
{
    return {product.code, product.name.left(kLabelNameLength), priceText(product)};
}

// At most this many products are named in a refusal; the rest are counted.
constexpr int kNamedProducts = 10;

} // namespace

std::vector<LabelRow> labelRows(const std::vector<LabelProduct>& products, const LabelTableChoice& choice,
                                QString (*priceText)(const LabelProduct&))
{
    std::vector<LabelRow> rows;
    const auto addRow = [&rows](LabelRow row) {
        // Numbered before the push, so the first row reads "1"; a later sort moves rows with their
        // numbers and does not renumber them.
        row.index = QString::number(rows.size() + 1);
        rows.push_back(std::move(row));
    };
    // The entry counts rows, not labels: entry 2 with 3 products gives 6 rows, in the order 1, 1,
    // 2, 2, 3, 3.
    if (choice.copiesEntry > 0) {
        for (const LabelProduct& product : products) {
            LabelRow row;
            // cellsPerRow may not exceed the 5 cells of the array; cells beyond it stay empty.
            std::fill_n(row.cells.begin(), choice.cellsPerRow, cellOf(product, priceText));
            for (int copy = 0; copy < choice.copiesEntry; ++copy)
                addRow(row);
        }
        return rows;
    }
    // perRow must be 1 to 5: a step of 0 would never end, and more would run past the cells.
    for (std::size_t first = 0; first < products.size(); first += std::size_t(choice.perRow)) {
        LabelRow row;
        // The index is held at the last product: 6 products at 4 per row give 1-4, then 5, 6, 6,
        // 6.
        for (std::size_t c = 0; c < std::size_t(choice.perRow); ++c)
            row.cells[c] = cellOf(products[std::min(first + c, products.size() - 1)], priceText);
        addRow(std::move(row));
    }
    return rows;
}

QString largeLabelPrice(const LabelProduct& product)
{
    const QString price = formatNumber(QStringLiteral("0.00"), product.price);
    // Comparing the formatted texts also drops a price too small to show, such as 0.001.
    return price == formatNumber(QStringLiteral("0.00"), 0) ? QString() : price;
}

QString noPrice(const LabelProduct&)
{
    return QString();
}

QString simpleLabelPrice(const LabelProduct& product)
{
    return QStringLiteral("$ ") + formatNumber(QStringLiteral("0.00"), product.price);
}

void sortByFirstCode(std::vector<LabelRow>& rows)
{
    // Codes compare as text, so "10" comes before "9", while "000009" comes before "000010".
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LabelRow& a, const LabelRow& b) { return a.cells[0].code < b.cells[0].code; });
}

QString rangeCodeText(const QString& typed)
{
    bool integer = false;
    // Empty text and codes such as "12A" fail the conversion and are just trimmed.
    typed.trimmed().toLongLong(&integer);
    return integer ? normaliseProductCode(typed) : typed.trimmed();
}

QString labelRefusal(const std::vector<LabelProduct>& products)
{
    // Tested first, because the loop below would find nothing to refuse in an empty list and
    // report success.
    if (products.empty())
        return QStringLiteral("Nenhum produto com código nessa faixa.\nInforme outra faixa de códigos.");
    QStringList named;
    int refused = 0;
    for (const LabelProduct& product : products) {
        const QString characters = reports::code39Unencodable(product.code.trimmed());
        if (characters.isEmpty())
            continue;
        // Counting goes on past the limit: 13 refused products give 10 lines and "e mais 3
        // produto(s)".
        if (++refused <= kNamedProducts)
            named << QStringLiteral("%1 - %2: \"%3\"").arg(product.code.trimmed(), product.name.trimmed(), characters);
    }
    if (refused == 0)
        return QString();
    if (refused > kNamedProducts)
        named << QStringLiteral("e mais %1 produto(s)").arg(refused - kNamedProducts);
    return QStringLiteral("O código de barras (Code 39) não tem estes caracteres, que estão no código destes produtos:\n")
           + named.join(u'\n')
           + QStringLiteral("\n\nO código de barras só leva letras maiúsculas, números, espaço e - . $ / + %.\n"
                            "Corrija o código no cadastro de produtos ou escolha uma faixa sem eles.");
}

} // namespace zelmar
