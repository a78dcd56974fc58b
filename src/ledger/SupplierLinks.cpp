/*
 * Reads and adds the rows of FORNEPROD that tie a supplier to a product. linkSupplierOnce asks
 * isSupplierLinked first and inserts only when the pair has no row yet, passing code and name
 * through fitted on the way.
 */
#include "ledger/SupplierLinks.h"

#include "data/Connection.h"

namespace zelmar {

namespace {
// A link keeps what fits of a longer text (supplier names are wider than the link's copy of them).
QString fitted(Connection& connection, const QString& column, const QString& text)
{
    // The width comes from the table itself, so a widened column needs no change here: with a
    // width of 40, a name of 50 characters keeps its first 40. A column that is not found, or has
    // no width, leaves the text whole.
    for (const FieldInfo& field : connection.tableFields(QStringLiteral("FORNEPROD")))
        if (field.name == column && field.width > 0)
            return text.left(field.width);
    return text;
}
} // namespace

bool isSupplierLinked(Connection& connection, int supplier, const QString& productCode)
{
    // COUNT(*) gives a row even when nothing matches, so an unlinked pair reads as 0.
    return connection
               .scalar(QStringLiteral("SELECT COUNT(*) FROM FORNEPROD WHERE FORNE = :FORNE AND PROD = :PROD"),
                       {{QStringLiteral("FORNE"), supplier}, {QStringLiteral("PROD"), productCode}})
               .toInt()
           > 0;
}

bool linkSupplierOnce(Connection& connection, int supplier, const QString& supplierName, const QString& productCode,
                      const std::optional<QDate>& date)
{
    if (isSupplierLinked(connection, supplier, productCode))
        return false;
    connection.execute(QStringLiteral("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME, DATA) "
                                      "VALUES (:ID, :FORNE, :PROD, :NOME, :DATA)"),
                       {{QStringLiteral("ID"), connection.drawId(QStringLiteral("ForProd"))},
                        {QStringLiteral("FORNE"), supplier},
                        {QStringLiteral("PROD"), fitted(connection, QStringLiteral("PROD"), productCode)},
                        {QStringLiteral("NOME"), fitted(connection, QStringLiteral("NOME"), supplierName)},
                        {QStringLiteral("DATA"), date ? QVariant(*date) : QVariant()}});
    return true;
}

} // namespace zelmar
