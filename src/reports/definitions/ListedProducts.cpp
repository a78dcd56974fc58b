/*
 * Turns the rows of a product statement into ListedProduct values, whichever of the known columns
 * that statement selects. The column positions are looked up by name once, at the first row, and
 * reused for the rest of the read, so lists with different columns share one reader. Numbers pass
 * through as optionals, which keeps an unset figure apart from a zero until numberOrEmpty prints
 * it. The group filter comes as an SQL fragment together with the parameter it binds.
 */
#include "reports/definitions/ListedProducts.h"

#include "reports/definitions/ReportValues.h"
#include "reports/definitions/RowQuery.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <array>
#include <optional>

namespace zelmar::reports {

namespace {

// Where each column of the statement goes.
struct ColumnPlaces {
    // indexOf gives -1 for a name the statement does not select; productOf reads such a column as
    // an unset value.
    explicit ColumnPlaces(const QSqlRecord& record)
    {
        for (std::size_t i = 0; i < kNames.size(); ++i)
            index[i] = record.indexOf(QLatin1String(kNames[i]));
    }

    // productOf picks columns by their place in this array (8 is VALOR, 13 is VALIDADE), so a
    // change of order here must be repeated there.
    static constexpr std::array<const char*, 14> kNames{"CODIGO", "REFERENCIA", "NOME", "UNIDADE", "LOCACAO",
                                                        "COR", "CLASSE", "FORNECEDOR", "VALOR", "CUSTO",
                                                        "MINIMO", "ESTGERAL", "ESTOQUE", "VALIDADE"};
    std::array<int, kNames.size()> index{};
};

ListedProduct productOf(const QSqlQuery& query, const ColumnPlaces& places)
{
    const auto value = [&](std::size_t column) { return places.index[column] < 0 ? QVariant() : query.value(places.index[column]); };
    const auto number = [&](std::size_t column) -> std::optional<double> {
        const QVariant read = value(column);
        if (read.isNull())
            return std::nullopt;
        return read.toDouble();
    };
    return {value(0).toString().trimmed(), value(1).toString(), value(2).toString(), value(3).toString(),
            value(4).toString(), value(5).toString(), value(6).toString(), value(7).toString(),
            number(8), number(9), number(10), number(11), number(12), value(13).toDate()};
}

} // namespace

std::vector<ListedProduct> readListedProducts(Connection& connection, const QString& sql, const QVariantMap& params)
{
    std::vector<ListedProduct> products;
    // Filled inside the callback, where a query with its record is at hand; a statement without
    // rows never needs it.
    std::optional<ColumnPlaces> places;
    forEachRow(connection, sql, params, [&](const QSqlQuery& query) {
        if (!places)
            places.emplace(query.record());
        products.push_back(productOf(query, *places));
    });
    return products;
}

// The fragment brings its own WHERE, so it fits a statement that has none yet; the group travels
// as a bound parameter, not as part of the SQL text.
GroupCondition groupCondition(const QString& group)
{
    if (isAllGroups(group))
        return {};
    return {QStringLiteral(" WHERE CLASSE = :CLASSE"), {{QStringLiteral("CLASSE"), group}}};
}

QString numberOrEmpty(const std::optional<double>& value, QString (*format)(double))
{
    return value ? format(*value) : QString();
}

} // namespace zelmar::reports
