/*
 * Checks, reads and writes the single company row, with one table of fields driving all three.
 * Storing runs the check first and writes only the fields that are set, while reading sets every
 * field.
 */
#include "data/CompanyDetails.h"

#include "core/StorableText.h"
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <iterator>

namespace zelmar {

namespace {

// The member pointer lets one loop reach the matching field of any CompanyDetails.
struct CompanyField {
    const char* column;
    const char* label;
    int width;
    std::optional<QString> CompanyDetails::*member;
};

// The order must match the SELECT list in readCompanyDetails, which puts result column i into
// entry i; moving CIDADE here alone would load the wrong texts.
const CompanyField kFields[] = {
    {"EMPRESA", "o nome", 40, &CompanyDetails::name},
    {"ENDERECO", "o endereço", 40, &CompanyDetails::address},
    {"CIDADE", "a cidade", 20, &CompanyDetails::city},
    {"ESTADO", "o estado", 2, &CompanyDetails::state},
    {"CNPJ", "o CNPJ", 20, &CompanyDetails::cnpj},
};

} // namespace

QString companyDetailsProblem(const CompanyDetails& details)
{
    // Problems are collected rather than stopping at the first: a name of 43 characters adds "o
    // nome tem 43 caracteres; cabem 40" and the loop goes on.
    QStringList problems;
    for (const CompanyField& field : kFields) {
        const std::optional<QString>& value = details.*field.member;
        if (!value)
            continue;
        const QString label = QString::fromUtf8(field.label);
        if (value->size() > field.width)
            problems << QStringLiteral("%1 tem %2 caracteres; cabem %3").arg(label).arg(value->size()).arg(field.width);
        if (const auto bad = firstUnstorableCharacter(*value))
            problems << QStringLiteral("%1 tem um caractere que o banco não guarda: %2").arg(label, describeCharacter(*bad));
    }
    static const QRegularExpression twoLetters(QStringLiteral("^[A-Z]{2}$"));
    // An empty state is accepted. "sp" fails here only, while "SPX" is reported twice, for its
    // width and for its form.
    if (details.state && !details.state->isEmpty() && !twoLetters.match(*details.state).hasMatch())
        problems << QStringLiteral("o estado é a sigla de duas letras maiúsculas (SP, RJ, BA...)");
    return problems.join(QStringLiteral("; "));
}

CompanyDetails readCompanyDetails(Connection& connection)
{
    QSqlQuery query =
        connection.execute(QStringLiteral("SELECT FIRST 1 EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ FROM EMPRESA"));
    // Set but null texts, so a missing row still returns every field as set.
    CompanyDetails details{QString(), QString(), QString(), QString(), QString()};
    if (query.next())
        for (int i = 0; i < int(std::size(kFields)); ++i)
            details.*kFields[i].member = query.value(i).toString();
    // next() returns false for a failed fetch too, which would otherwise pass for a missing row.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return details;
}

void storeCompanyDetails(Connection& connection, const CompanyDetails& details)
{
    const QString problem = companyDetailsProblem(details);
    if (!problem.isEmpty())
        throw ZelmarError(QStringLiteral("Os dados da empresa não foram gravados: %1.").arg(problem));
    // An empty text is written like any other; only an unset field leaves its column alone. With
    // name and state set, the list becomes "EMPRESA = :EMPRESA, ESTADO = :ESTADO".
    QStringList assignments;
    QVariantMap params;
    for (const CompanyField& field : kFields) {
        if (const std::optional<QString>& value = details.*field.member) {
            const QString column = QString::fromLatin1(field.column);
            assignments << column + QStringLiteral(" = :") + column;
            params.insert(column, *value);
        }
    }
    if (assignments.isEmpty())
        return;
    // The column names come from the table above, the values are bound.
    const QSqlQuery update = connection.execute(
        QStringLiteral("UPDATE EMPRESA SET %1 ROWS 1").arg(assignments.join(QStringLiteral(", "))), params);
    // ROWS 1 caps the update at one row, so a count of 0 means the table is empty.
    if (update.numRowsAffected() != 1)
        throw ZelmarError(QStringLiteral("O banco de dados não tem a linha da empresa; nada foi gravado."));
}

} // namespace zelmar
