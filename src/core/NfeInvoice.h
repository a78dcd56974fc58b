#pragma once

#include <QDate>
#include <QString>

#include <vector>

class QIODevice;

namespace zelmar {

// The issuer of an electronic invoice (emit), as far as a supplier register row holds it.
struct NfeIssuer {
    QString taxId; // CNPJ, or CPF for an issuer without one; digits as the file gives them
    QString name;
    QString address; // street and number
    QString city;
    QString state;
    QString stateRegistration;
};

// One item of the invoice (det/prod and its IPI).
struct NfeItem {
    int number = 0;       // det/@nItem
    QString code;         // cProd, the supplier's own item code
    QString ean;          // cEAN; empty when the item has none ("SEM GTIN")
    QString description;  // xProd
    QString unit;         // uCom
    double quantity = 0;  // qCom, above zero
    double unitValue = 0; // vUnCom
    double total = 0;     // vProd
    double discount = 0;  // vDesc
    double freight = 0;   // vFrete
    double ipi = 0;       // imposto/IPI/IPITrib/vIPI
};

// A supplier's electronic invoice, layout 4.00, as a goods receipt needs it.
struct NfeInvoice {
    QString accessKey; // the 44 digits of infNFe/@Id
    QString number;    // ide/nNF
    QDate issueDate;   // ide/dhEmi
    NfeIssuer issuer;
    std::vector<NfeItem> items;
};

// Reads an invoice from `nfeProc/NFe/infNFe` or a bare `NFe`. Throws ZelmarError, naming the element, for a
// file that is not an NF-e of layout 4.00, malformed XML (with its line), a missing or impossible field, an
// item with quantity 0. The signature is not checked.
NfeInvoice readNfeInvoice(QIODevice& device);
NfeInvoice readNfeInvoiceFile(const QString& path);

// The digits of a CNPJ or CPF, as written anywhere: what two of them are compared by.
QString taxIdDigits(const QString& taxId);
// A CNPJ (14 digits) or CPF (11) as the register writes one, "12.345.678/0001-95"; other texts as they are.
QString punctuatedTaxId(const QString& taxId);

} // namespace zelmar
