#include "stock/PendingLines.h"

#include <algorithm>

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

double pendingTotal(const std::vector<PendingLine>& lines)
{
    double total = 0;
    for (const PendingLine& line : lines)
        total += line.total();
    return total;
}

std::vector<int> ordersFullyPosted(const std::vector<PendingLine>& posted, const std::vector<PendingLine>& remaining)
{
    std::vector<int> done;
    for (const PendingLine& line : posted) {
        if (!line.order)
            continue;
        const int order = *line.order;
        const bool pending = std::any_of(remaining.begin(), remaining.end(),
                                         [order](const PendingLine& left) { return left.order == order; });
        if (!pending && std::find(done.begin(), done.end(), order) == done.end())
            done.push_back(order);
    }
    return done;
}

} // namespace zelmar
