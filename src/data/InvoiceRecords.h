#pragma once

#include <QDate>
#include <QString>

#include <map>
#include <optional>

namespace zelmar {

class Connection;
struct NfeIssuer;

// What receiving a supplier's electronic invoice reads and writes besides the ledger: the supplier found by its
// CNPJ or made from the issuer, the supplier's item codes linked to our products, the invoice lines received.

// The supplier whose CNPJ (or CPF) has these digits, punctuation ignored; of several, the lowest code.
std::optional<int> supplierByTaxId(Connection& connection, const QString& taxId);
// A new supplier with the issuer's name, address, city, state, CNPJ and state registration, in capitals and cut
// to the register's columns, under the code after the largest; returns its code.
int insertSupplierFromIssuer(Connection& connection, const NfeIssuer& issuer);

// The product code linked to the supplier's item code, if the supplier has that link.
std::optional<QString> linkedProductCode(Connection& connection, int supplier, const QString& itemCode);
// Links the supplier's item code to the product, replacing an earlier link of that code.
void linkSupplierItem(Connection& connection, int supplier, const QString& itemCode, const QString& productCode);

// The lines of the invoice received already, by item number, with the date each was received on.
std::map<int, QDate> receivedInvoiceLines(Connection& connection, const QString& accessKey);
// Inside the transaction that posts the line's ledger row: records the line as received by that row on that date.
// Throws ZelmarError when the line was received already, naming the date it was received on, or, when another
// workstation recorded it while this transaction ran (the table's key refuses a second record), saying so.
void receiveInvoiceLine(Connection& connection, const QString& accessKey, int item, const QDate& date, int ledgerId);

} // namespace zelmar
