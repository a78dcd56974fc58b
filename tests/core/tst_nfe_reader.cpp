/*
 * Checks the reading of NF-e invoices from XML: header, issuer, items and the refusal of broken
 * files, plus the punctuation of tax numbers. Good invoices are read straight from fixture files
 * and compared field by field. Broken ones are made in memory by replacing text in the one-item
 * fixture and passing the bytes through a buffer, so that each differs from a readable invoice in
 * a known way. A refusal must arrive as a ZelmarError whose text tells the user where the trouble
 * is.
 */
#include "core/NfeInvoice.h"
#include "core/ZelmarError.h"
#include "support/NfeFixtures.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QFile>

using namespace zelmar;

namespace {

QString fixture(const QString& name) { return test::nfeFixture(name); }

// A missing fixture ends the whole run through qFatal, since returning empty bytes would look like
// a malformed invoice to the refusal tests.
QByteArray fixtureBytes(const QString& name)
{
    QFile file(fixture(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(name));
    return file.readAll();
}

// QBuffer works on the array it is pointed at without copying it. Taking the bytes by value keeps
// them alive until the reader has returned.
NfeInvoice readBytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readNfeInvoice(buffer);
}

} // namespace

class NfeReaderTest : public QObject {
    Q_OBJECT

private slots:
    void header_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("accessKey");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QDate>("issueDate");
        QTest::addColumn<QString>("taxId");
        QTest::addColumn<QString>("issuerName");
        QTest::addColumn<int>("itemCount");
        QTest::newRow("one item, in nfeProc")
            << QStringLiteral("one-item.xml") << QStringLiteral("35261212345678000195550010000012341123456784")
            << QStringLiteral("1234") << QDate(2026, 12, 10) << QStringLiteral("12345678000195")
            << QStringLiteral("DISTRIBUIDORA AGUA CLARA LTDA") << 1;
        // The invoice may be the root element itself or sit inside an nfeProc wrapper; both forms
        // must read alike.
        QTest::newRow("many items, a bare NFe")
            << QStringLiteral("many-items.xml") << QStringLiteral("35261212345678000195550010000012351123456780")
            << QStringLiteral("1235") << QDate(2026, 12, 11) << QStringLiteral("12345678000195")
            << QStringLiteral("DISTRIBUIDORA AGUA CLARA LTDA") << 3;
        QTest::newRow("IPI") << QStringLiteral("ipi.xml")
                             << QStringLiteral("35261298765432000110550010000004561123456783") << QStringLiteral("456")
                             << QDate(2026, 12, 13) << QStringLiteral("98765432000110")
                             << QStringLiteral("METALURGICA PONTE NOVA S/A") << 2;
    }
    void header()
    {
        QFETCH(QString, file);
        const NfeInvoice invoice = readNfeInvoiceFile(fixture(file));
        QTEST(invoice.accessKey, "accessKey");
        QTEST(invoice.number, "number");
        QTEST(invoice.issueDate, "issueDate");
        QTEST(invoice.issuer.taxId, "taxId");
        QTEST(invoice.issuer.name, "issuerName");
        // QTEST compares with the column of the current row and needs the same type on both sides,
        // hence the cast to int.
        QTEST(int(invoice.items.size()), "itemCount");
    }

    void issuerAddress()
    {
        const NfeIssuer issuer = readNfeInvoiceFile(fixture(QStringLiteral("one-item.xml"))).issuer;
        QCOMPARE(issuer.address, QStringLiteral("RUA DAS FLORES, 120"));
        QCOMPARE(issuer.city, QStringLiteral("SAO PAULO"));
        QCOMPARE(issuer.state, QStringLiteral("SP"));
        QCOMPARE(issuer.stateRegistration, QStringLiteral("110042490114"));
    }

    // The index is the position in the list and starts at 0, while number is the item's own number
    // in the invoice and starts at 1.
    void items_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("ean");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("freight");
        QTest::addColumn<double>("ipi");
        QTest::newRow("one item") << QStringLiteral("one-item.xml") << 0 << 1 << QStringLiteral("AG-500")
                                  << QStringLiteral("7891234567895") << QStringLiteral("UN") << 24.0 << 30.0 << 0.0
                                  << 0.0 << 0.0;
        // An item without a GTIN must give an empty ean, not the words the file may hold in its
        // place.
        QTest::newRow("no GTIN, fractional quantity")
            << QStringLiteral("many-items.xml") << 1 << 2 << QStringLiteral("SUCO-1L") << QString()
            << QStringLiteral("CX") << 2.5 << 100.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("third of many") << QStringLiteral("many-items.xml") << 2 << 3 << QStringLiteral("REF-2L")
                                       << QStringLiteral("7890000000017") << QStringLiteral("UN") << 6.0 << 45.0 << 0.0
                                       << 0.0 << 0.0;
        QTest::newRow("discount and freight")
            << QStringLiteral("discount-freight.xml") << 0 << 1 << QStringLiteral("AG-500")
            << QStringLiteral("7891234567895") << QStringLiteral("UN") << 10.0 << 20.0 << 3.0 << 1.0 << 0.0;
        QTest::newRow("IPI taxed") << QStringLiteral("ipi.xml") << 0 << 1 << QStringLiteral("PAR-8") << QString()
                                   << QStringLiteral("CT") << 4.0 << 100.0 << 10.0 << 2.0 << 10.0;
        // An item that is not taxed reads as an IPI of zero and does not make the invoice fail.
        QTest::newRow("IPI not taxed") << QStringLiteral("ipi.xml") << 1 << 2 << QStringLiteral("ARR-8") << QString()
                                       << QStringLiteral("CT") << 2.0 << 10.0 << 0.0 << 0.0 << 0.0;
    }
    void items()
    {
        QFETCH(QString, file);
        QFETCH(int, index);
        const NfeInvoice invoice = readNfeInvoiceFile(fixture(file));
        // Stops the row with a clear failure before at() would throw on a list that is too short.
        QVERIFY(index < int(invoice.items.size()));
        const NfeItem& item = invoice.items.at(std::size_t(index));
        QTEST(item.number, "number");
        QTEST(item.code, "code");
        QTEST(item.ean, "ean");
        QTEST(item.unit, "unit");
        QTEST(item.quantity, "quantity");
        QTEST(item.total, "total");
        QTEST(item.discount, "discount");
        QTEST(item.freight, "freight");
        QTEST(item.ipi, "ipi");
    }

    // The length decides the form: 14 digits are grouped as a CNPJ and 11 as a CPF. Text that is
    // neither, or already has its punctuation, comes back unchanged.
    void punctuatedTaxId_data()
    {
        QTest::addColumn<QString>("taxId");
        QTest::addColumn<QString>("written");
        QTest::newRow("CNPJ") << QStringLiteral("12345678000195") << QStringLiteral("12.345.678/0001-95");
        QTest::newRow("CPF") << QStringLiteral("12345678909") << QStringLiteral("123.456.789-09");
        QTest::newRow("punctuated already")
            << QStringLiteral("12.345.678/0001-95") << QStringLiteral("12.345.678/0001-95");
        QTest::newRow("neither") << QStringLiteral("1234") << QStringLiteral("1234");
    }
    void punctuatedTaxId()
    {
        QFETCH(QString, taxId);
        QTEST(zelmar::punctuatedTaxId(taxId), "written");
    }

    // Each broken file is the one-item invoice with one change; the refusal names what is wrong.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("named");
        // The replacement hits the opening and the closing tag alike, so the XML stays well formed
        // and only the root element is wrong.
        QTest::newRow("not an NF-e") << QByteArray("nfeProc") << QByteArray("pedido") << QStringLiteral("<pedido>");
        // XML names are case-sensitive, so the closing tag no longer matches its opening one. The
        // message must give the line of the mismatch.
        QTest::newRow("malformed, with its line")
            << QByteArray("</xProd>") << QByteArray("</xprod>") << QStringLiteral("linha 54");
        QTest::newRow("cut short") << QByteArray("</nfeProc>") << QByteArray() << QStringLiteral("linha");
        QTest::newRow("number missing") << QByteArray("<nNF>1234</nNF>") << QByteArray()
                                        << QStringLiteral("infNFe/ide/nNF");
        // Faults inside an item are named by a path that carries the item number, so the user can
        // find the right one among many.
        QTest::newRow("quantity missing")
            << QByteArray("<qCom>24.0000</qCom>") << QByteArray() << QStringLiteral("infNFe/det[nItem=1]/prod/qCom");
        QTest::newRow("quantity 0") << QByteArray("<qCom>24.0000</qCom>") << QByteArray("<qCom>0.0000</qCom>")
                                    << QStringLiteral("infNFe/det[nItem=1]/prod/qCom");
        // Decimals in the file use a point whatever the locale, so a comma makes the quantity
        // unreadable.
        QTest::newRow("quantity not a number") << QByteArray("<qCom>24.0000</qCom>") << QByteArray("<qCom>24,0</qCom>")
                                               << QStringLiteral("infNFe/det[nItem=1]/prod/qCom");
        // A blank alone counts as empty, so the code is judged after trimming.
        QTest::newRow("product code empty") << QByteArray("<cProd>AG-500</cProd>") << QByteArray("<cProd> </cProd>")
                                            << QStringLiteral("infNFe/det[nItem=1]/prod/cProd");
        QTest::newRow("issuer without CNPJ")
            << QByteArray("<CNPJ>12345678000195</CNPJ>") << QByteArray() << QStringLiteral("infNFe/emit/CNPJ");
        QTest::newRow("date impossible") << QByteArray("<dhEmi>2026-12-10") << QByteArray("<dhEmi>2026-13-10")
                                         << QStringLiteral("infNFe/ide/dhEmi");
        // Dropping the leading 35 leaves 42 digits where an access key has 44.
        QTest::newRow("access key short")
            << QByteArray("Id=\"NFe3526") << QByteArray("Id=\"NFe26") << QStringLiteral("Id de infNFe");
        QTest::newRow("other layout") << QByteArray("<infNFe versao=\"4.00\"") << QByteArray("<infNFe versao=\"3.10\"")
                                      << QStringLiteral("3.10");
        // Only the opening tag is renamed by this row; the test renames the closing one to match.
        QTest::newRow("no items") << QByteArray("<det nItem=\"1\">") << QByteArray("<nodet nItem=\"1\">")
                                  << QStringLiteral("infNFe/det");
    }
    void refusals()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, named);
        QByteArray bytes = fixtureBytes(QStringLiteral("one-item.xml"));
        // Without this check, an edited fixture that no longer holds the text would go through
        // unbroken, and the failure would wrongly point at the reader.
        QVERIFY2(bytes.contains(from), from.constData());
        // Keeps the file well formed, so the refusal comes from the missing items and not from
        // mismatched tags.
        if (from.startsWith("<det "))
            bytes.replace("</det>", "</nodet>");
        bytes.replace(from, to);
        try {
            readBytes(bytes);
            // Reached only if the reader accepted the broken file.
            QFAIL("the broken invoice was read");
        } catch (const ZelmarError& error) {
            // On failure the full message is printed, which shows what the reader complained about
            // instead.
            QVERIFY2(error.text().contains(named), qPrintable(error.text()));
        }
    }
};

ZELMAR_TEST_MAIN(NfeReaderTest)
#include "tst_nfe_reader.moc"
