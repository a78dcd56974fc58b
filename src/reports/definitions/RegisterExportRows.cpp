/*
 * Describes the register exports as data and runs any of them through one reader. Each description
 * pairs a statement with columns in the same order, since cells are fetched by position. The
 * reader reports the count first, then sums the ledger if the export asks for balances, and then
 * hands over the rows one at a time. A failure is thrown as a DatabaseError from inside the
 * transaction callback.
 */
#include "reports/definitions/RegisterExportRows.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "ledger/LedgerSumsByProduct.h"

#include <QSqlQuery>

namespace zelmar::reports {

namespace {

std::vector<ExportColumn> columnsOf(const QStringList& headings, ExportCell cell)
{
    std::vector<ExportColumn> columns;
    for (const QString& heading : headings)
        columns.push_back({heading, cell});
    return columns;
}

// The fragment starts with a blank because it is appended straight to a statement. A null ESTGERAL
// satisfies neither comparison, so only All keeps such a product.
QString stockCondition(StockFilter filter)
{
    switch (filter) {
    case StockFilter::All: return QString();
    case StockFilter::Positive: return QStringLiteral(" WHERE ESTGERAL > -1");
    case StockFilter::Negative: return QStringLiteral(" WHERE ESTGERAL < 0");
    }
    return QString();
}

void throwIfFailed(const QSqlQuery& query)
{
    // The driver may report a failure only when a row is fetched.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
}

} // namespace

RegisterExport productsExport()
{
    const ExportCell text = ExportCell::Text;
    const ExportCell number = ExportCell::Number;
    // The statement gives 11 columns and the list below names 12: Estoque has no column here and
    // is filled from the ledger. The closing 1 is the zero-based position of CODIGO, so reordering
    // the SELECT means changing that number and the list as well.
    return {QStringLiteral("SELECT ID, CODIGO, NOME, COR, VALOR, UNIDADE, CUSTO, MINIMO, IMPFISCAL, LOCACAO, REFERENCIA "
                           "FROM PRODUTOS ORDER BY ID"),
            QStringLiteral("SELECT COUNT(*) FROM PRODUTOS"),
            {{QStringLiteral("ID"), ExportCell::ProductId},
             {QStringLiteral("CODIGO"), text},
             {QStringLiteral("NOME"), text},
             {QStringLiteral("COR"), text},
             {QStringLiteral("VALOR"), number},
             {QStringLiteral("UNIDADE"), text},
             {QStringLiteral("CUSTO"), number},
             {QStringLiteral("MINIMO"), number},
             {QStringLiteral("IMPFISCAL"), text},
             {QStringLiteral("LOCACAO"), text},
             {QStringLiteral("REFERENCIA"), text},
             {QStringLiteral("Estoque"), number}},
            1};
}

RegisterExport suppliersExport()
{
    // The code is the one number cell, so it is put in by itself and the text columns follow in
    // the order of the SELECT.
    std::vector<ExportColumn> columns{{QStringLiteral("CODIGO"), ExportCell::Number}};
    for (ExportColumn& column :
         columnsOf({QStringLiteral("NOME"), QStringLiteral("ENDERECO"), QStringLiteral("CIDADE"), QStringLiteral("ESTADO"),
                    QStringLiteral("CEP"), QStringLiteral("FONE"), QStringLiteral("FAX"), QStringLiteral("ESTADUAL"),
                    QStringLiteral("CNPJ"), QStringLiteral("EMAIL"), QStringLiteral("PAGINA"), QStringLiteral("CONTATO")},
                   ExportCell::Text))
        columns.push_back(column);
    return {QStringLiteral("SELECT CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, FONE, FAX, ESTADUAL, CNPJ, EMAIL, PAGINA, "
                           "CONTATO FROM FORNECEDOR ORDER BY ID"),
            QStringLiteral("SELECT COUNT(*) FROM FORNECEDOR"), std::move(columns), std::nullopt};
}

RegisterExport productStockExport(StockFilter filter)
{
    std::vector<ExportColumn> columns =
        columnsOf({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("REFERENCIA")}, ExportCell::TrimmedText);
    columns.push_back({QStringLiteral("ESTGERAL"), ExportCell::Number});
    // The same condition goes into the row and the count statement; if they differed, the
    // announced number would not match the rows delivered.
    const QString condition = stockCondition(filter);
    return {QStringLiteral("SELECT CODIGO, NOME, REFERENCIA, ESTGERAL FROM PRODUTOS") + condition + QStringLiteral(" ORDER BY ID"),
            QStringLiteral("SELECT COUNT(*) FROM PRODUTOS") + condition, std::move(columns), std::nullopt};
}

// Keeps a reference to the query, not a copy of its values. The row is therefore good only until
// the query moves on, and a callback that needs a value later has to copy it.
ExportRow::ExportRow(const QSqlQuery& query, int statementColumns, double balance)
    : query_(query), statementColumns_(statementColumns), balance_(balance)
{
}

// Positions past the statement's columns give the balance: for the products export 0 to 10 come
// from the query and 11 is the balance.
QVariant ExportRow::value(int column) const { return column < statementColumns_ ? query_.value(column) : QVariant(balance_); }

void readExportRows(Connection& connection, const RegisterExport& exported, const std::function<void(int)>& counted,
                    const std::function<void(const ExportRow&)>& row)
{
    // One snapshot for the count, the balances and the rows, so that they agree whatever is posted meanwhile.
    connection.inTransaction([&] {
        counted(connection.scalar(exported.countSql).toInt());
        QHash<QString, LedgerSums> balances;
        // The pass over the whole ledger is made only for an export that prints balances; the
        // others leave the map empty.
        if (exported.balanceOfCodeIn)
            balances = fullLedgerSumsByCode(connection);
        // The balance column is in the column list but not in the statement, so it is taken off:
        // 12 columns leave 11 for products, while the stock export keeps its 4.
        const int statementColumns = int(exported.columns.size()) - (exported.balanceOfCodeIn ? 1 : 0);
        QSqlQuery query = connection.execute(exported.rowsSql);
        while (query.next()) {
            double balance = 0;
            // A product without a code joins no ledger row.
            if (exported.balanceOfCodeIn && !query.value(*exported.balanceOfCodeIn).isNull())
                balance = balances.value(ledgerCodeKey(query.value(*exported.balanceOfCodeIn).toString())).balance();
            row(ExportRow(query, statementColumns, balance));
        }
        // The loop also ends when a fetch fails, so this has to follow it, or a partial export
        // would look complete.
        throwIfFailed(query);
        query.finish();
    });
}

} // namespace zelmar::reports
