/*
 * Supplies the texts and product column that belong to each value basis and turns numbers into
 * trimmed report cells. The items and headings of every text set stand in the order of ValueBasis
 * (Cost, Sale, Average), because valueHeading uses the enum's integer as a list index. A change to
 * the enum's order therefore has to be made in all the lists too.
 */
#include "reports/definitions/ReportValues.h"

#include "core/Routines.h"

namespace zelmar::reports {

bool isAllGroups(const QString& group) { return group == QLatin1String("000000"); }

ValueBasisTexts standardValueBasis()
{
    return {QStringLiteral("| Usar valores |"),
            {QStringLiteral("Valor de custo"), QStringLiteral("Valor de venda"), QStringLiteral("Cusro medio")},
            {QStringLiteral("Custo"), QStringLiteral("Venda"), QStringLiteral("Medio")}};
}

ValueBasisTexts stockPositionValueBasis()
{
    ValueBasisTexts texts = standardValueBasis();
    texts.headings = {QStringLiteral("CUSTO"), QStringLiteral("VENDA"), QStringLiteral("Medio")};
    return texts;
}

ValueBasisTexts clientValueBasis()
{
    return {QStringLiteral("| Selecione |"),
            {QStringLiteral("Valor Custo"), QStringLiteral("Valor Venda"), QStringLiteral("Valor C Medio")},
            {QStringLiteral("CUSTO"), QStringLiteral("VALOR"), QStringLiteral("MEDIO")}};
}

QString valueColumn(ValueBasis basis)
{
    switch (basis) {
    case ValueBasis::Sale: return QStringLiteral("VALOR");
    case ValueBasis::Average: return QStringLiteral("MEDIO");
    default: return QStringLiteral("CUSTO");
    }
}

// QStringList::value gives an empty string for an index outside the list, so a short list yields a
// blank heading rather than a crash.
QString valueHeading(const ValueBasisTexts& texts, ValueBasis basis) { return texts.headings.value(int(basis)); }

QString numberCell(const QString& pattern, double value) { return RightAlignNumber(pattern, 12, value).trimmed(); }

QString quantityCell(double value) { return numberCell(QStringLiteral("##,##0.0"), value); }

QString moneyCell(double value) { return numberCell(QStringLiteral("##,##0.00"), value); }

} // namespace zelmar::reports
