#pragma once

#include <QString>
#include <QStringList>

namespace zelmar::reports {

// The group code that stands for every group ("000000").
bool isAllGroups(const QString& group);

// Value basis: the product column that values quantities and the heading of the value column.
enum class ValueBasis { Cost, Sale, Average };
struct ValueBasisTexts {
    QString caption;
    QStringList items;
    QStringList headings;
};
ValueBasisTexts standardValueBasis();      // "| Usar valores |", headings "Custo", "Venda", "Medio"
ValueBasisTexts stockPositionValueBasis(); // the same items, headings "CUSTO", "VENDA", "Medio"
ValueBasisTexts clientValueBasis();        // "| Selecione |", headings "CUSTO", "VALOR", "MEDIO"
QString valueColumn(ValueBasis basis);     // CUSTO, VALOR or MEDIO
QString valueHeading(const ValueBasisTexts& texts, ValueBasis basis);

// Report cells: the formatted number padded to 12 characters and trimmed again.
QString numberCell(const QString& pattern, double value);
QString quantityCell(double value); // "##,##0.0"
QString moneyCell(double value);    // "##,##0.00"

} // namespace zelmar::reports
