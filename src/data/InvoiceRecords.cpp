/*
 * Keeps the records that go with receiving a supplier's electronic invoice: who the supplier is,
 * which product its item codes stand for, and which invoice lines are already in. A caller can
 * look the supplier up by tax number or insert it from the issuer, and the code it gets back is
 * the key for the item links. Received lines are keyed by access key and item number.
 * receiveInvoiceLine opens no transaction of its own, because its record must stand or fall with
 * the ledger row it names.
 */
#include "data/InvoiceRecords.h"

#include "core/NfeInvoice.h"
#include "core/StorableText.h"
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/LargestCode.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zelmar {

namespace {

// What the register's column holds of a text: storable, in capitals as the register's boxes make it, no longer
// than the column.
QString fitted(Connection& connection, const QString& column, const QString& text)
{
    // The cut to the column's width comes last, after the steps that may change the text. For a
    // width of 8, "  Casa das Tintas " becomes "CASA DAS"; a column that is not found, or has no
    // width, gets the whole text.
    const QString stored = storableUpper(withoutUnstorable(composedText(text.trimmed())));
    for (const FieldInfo& field : connection.tableFields(QStringLiteral("FORNECEDOR")))
        if (field.name == column && field.width > 0)
            return stored.left(field.width);
    return stored;
}

// The item is a number and goes in by its own arg, which fills %1; the call with two strings then
// fills %2 and %3.
QString receivedText(const QString& accessKey, int item, const QDate& date)
{
    return QStringLiteral("O item %1 da NF-e de chave %2 já foi recebido em %3 e não é recebido de novo: retire a "
                          "linha da lista com Estornar.")
        .arg(item)
        .arg(accessKey, date.toString(QStringLiteral("dd/MM/yyyy")));
}

// Empty when there is no row, and also when the row's date is null.
std::optional<QDate> receivedOn(Connection& connection, const QString& accessKey, int item)
{
    const QVariant date =
        connection.scalar(QStringLiteral("SELECT DATA FROM NFERECEBIDA WHERE CHAVE = :CHAVE AND ITEM = :ITEM"),
                          {{QStringLiteral("CHAVE"), accessKey}, {QStringLiteral("ITEM"), item}});
    if (!date.isValid() || date.isNull())
        return std::nullopt;
    return date.toDate();
}

} // namespace

// The digits are compared here and not in the query, because the column may hold punctuation:
// 11.222.333/0001-81 and 11222333000181 are the same supplier.
std::optional<int> supplierByTaxId(Connection& connection, const QString& taxId)
{
    const QString wanted = taxIdDigits(taxId);
    // Without this, a text with no digits would match the first supplier whose CNPJ has none
    // either.
    if (wanted.isEmpty())
        return std::nullopt;
    QSqlQuery suppliers = connection.execute(
        QStringLiteral("SELECT CODIGO, CNPJ FROM FORNECEDOR WHERE CNPJ IS NOT NULL AND CODIGO IS NOT NULL "
                       "ORDER BY CODIGO"));
    std::optional<int> found;
    while (!found && suppliers.next())
        if (taxIdDigits(suppliers.value(1).toString()) == wanted)
            found = suppliers.value(0).toInt();
    // next returns false both at the end of the rows and on a failed fetch, so the error has to be
    // asked for; otherwise a failure would look like an unknown supplier.
    if (suppliers.lastError().isValid())
        throw DatabaseError::from(suppliers.lastError());
    // The loop stops at the first match, so rows may still be waiting; this releases them.
    suppliers.finish();
    return found;
}

// The code is the largest one plus 1, so 57 gives 58, and is read in the same transaction as the
// insert. ID is a separate number, drawn from its own sequence of values. The CNPJ is stored with
// punctuation, which supplierByTaxId ignores.
int insertSupplierFromIssuer(Connection& connection, const NfeIssuer& issuer)
{
    return connection.inTransaction([&] {
        const int code = int(largestCode(connection, QStringLiteral("FORNECEDOR")) + 1);
        connection.execute(
            QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CNPJ, ESTADUAL) "
                           "VALUES (:ID, :CODIGO, :NOME, :ENDERECO, :CIDADE, :ESTADO, :CNPJ, :ESTADUAL)"),
            {{QStringLiteral("ID"), connection.drawId(QStringLiteral("Forne"))},
             {QStringLiteral("CODIGO"), code},
             {QStringLiteral("NOME"), fitted(connection, QStringLiteral("NOME"), issuer.name)},
             {QStringLiteral("ENDERECO"), fitted(connection, QStringLiteral("ENDERECO"), issuer.address)},
             {QStringLiteral("CIDADE"), fitted(connection, QStringLiteral("CIDADE"), issuer.city)},
             {QStringLiteral("ESTADO"), fitted(connection, QStringLiteral("ESTADO"), issuer.state)},
             {QStringLiteral("CNPJ"), fitted(connection, QStringLiteral("CNPJ"), punctuatedTaxId(issuer.taxId))},
             {QStringLiteral("ESTADUAL"), fitted(connection, QStringLiteral("ESTADUAL"), issuer.stateRegistration)}});
        return code;
    });
}

// A link whose product is null counts as no link.
std::optional<QString> linkedProductCode(Connection& connection, int supplier, const QString& itemCode)
{
    const QVariant product =
        connection.scalar(QStringLiteral("SELECT PROD FROM FORNEITEM WHERE FORNE = :FORNE AND ITEM = :ITEM"),
                          {{QStringLiteral("FORNE"), supplier}, {QStringLiteral("ITEM"), itemCode}});
    if (!product.isValid() || product.isNull())
        return std::nullopt;
    return product.toString();
}

// MATCHING names supplier and item code, so linking an item to product 10 and later to 25 leaves
// one row, with 25.
void linkSupplierItem(Connection& connection, int supplier, const QString& itemCode, const QString& productCode)
{
    connection.execute(
        QStringLiteral("UPDATE OR INSERT INTO FORNEITEM (FORNE, ITEM, PROD) VALUES (:FORNE, :ITEM, :PROD) "
                       "MATCHING (FORNE, ITEM)"),
        {{QStringLiteral("FORNE"), supplier},
         {QStringLiteral("ITEM"), itemCode},
         {QStringLiteral("PROD"), productCode}});
}

// An item number missing from the map has not been received; an invoice with no records gives an
// empty map.
std::map<int, QDate> receivedInvoiceLines(Connection& connection, const QString& accessKey)
{
    QSqlQuery lines = connection.execute(QStringLiteral("SELECT ITEM, DATA FROM NFERECEBIDA WHERE CHAVE = :CHAVE"),
                                         {{QStringLiteral("CHAVE"), accessKey}});
    std::map<int, QDate> received;
    while (lines.next())
        received.emplace(lines.value(0).toInt(), lines.value(1).toDate());
    if (lines.lastError().isValid())
        throw DatabaseError::from(lines.lastError());
    lines.finish();
    return received;
}

// The look before the insert is there to name the earlier date; it is the table's key that settles
// a race between two workstations. Both refusals throw, and the caller must let them end its
// transaction, or the ledger row would remain without this record. Database errors other than the
// key's pass on unchanged.
void receiveInvoiceLine(Connection& connection, const QString& accessKey, int item, const QDate& date, int ledgerId)
{
    if (const std::optional<QDate> earlier = receivedOn(connection, accessKey, item))
        throw ZelmarError(receivedText(accessKey, item, *earlier));
    try {
        connection.execute(QStringLiteral("INSERT INTO NFERECEBIDA (CHAVE, ITEM, DATA, ESTFIC) "
                                          "VALUES (:CHAVE, :ITEM, :DATA, :ESTFIC)"),
                           {{QStringLiteral("CHAVE"), accessKey},
                            {QStringLiteral("ITEM"), item},
                            {QStringLiteral("DATA"), date},
                            {QStringLiteral("ESTFIC"), ledgerId}});
    } catch (const DatabaseError& error) {
        // Another workstation recorded the line after the look above; its record is not to be seen from this
        // transaction, so neither is its date.
        if (!mentionsAny(error.engineText(), {QStringLiteral("violation of PRIMARY or UNIQUE KEY")}))
            throw;
        throw ZelmarError(QStringLiteral("O item %1 da NF-e de chave %2 acabou de ser recebido em outra estação e não "
                                         "é recebido de novo: retire a linha da lista com Estornar.")
                              .arg(item)
                              .arg(accessKey));
    }
}

} // namespace zelmar
