/*
 * Builds the table model behind the grid of pending lines, where each column pairs a heading with
 * a function that reads its value from the line, so Total is worked out and not stored. Column
 * positions matter outside: PendingListPanel stretches section 1, the name.
 */
#include "stock/PendingLines.h"

namespace zelmar {

PendingLinesModel* makePendingLinesModel(QObject* parent)
{
    using Column = RowColumn<PendingLine>;
    return new PendingLinesModel(
        {
            Column(QStringLiteral("Codigo"), [](const PendingLine& line) { return QVariant(line.code); }),
            Column(QStringLiteral("Nome"), [](const PendingLine& line) { return QVariant(line.name); }),
            Column(QStringLiteral("Quantidade"), [](const PendingLine& line) { return QVariant(line.quantity); }),
            Column(
                QStringLiteral("Custo"), [](const PendingLine& line) { return QVariant(line.cost); },
                QStringLiteral("0.00")),
            Column(
                QStringLiteral("Total"), [](const PendingLine& line) { return QVariant(line.total()); },
                QStringLiteral("0.00")),
        },
        parent);
}

} // namespace zelmar
