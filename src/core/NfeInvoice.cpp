/*
 * Reads an electronic invoice (NF-e, layout 4.00) from XML into an NfeInvoice, and formats tax
 * numbers. The document is first loaded whole into a tree of XmlElement; invoiceInfo then finds
 * infNFe, and Fields looks values up by path so that a refusal can name the element concerned.
 * Anything required that is missing or malformed throws ZelmarError through refuse, so a caller
 * gets a complete invoice or none. The helpers keep references into the tree, which must outlive
 * them.
 */
#include "core/NfeInvoice.h"

#include "core/ZelmarError.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <set>

namespace zelmar {

namespace {

// An invoice is a few kilobytes; a file far beyond that is not one, and a nesting this deep is not the layout.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;
// Bounds the recursion of readElement, and with it the stack a nested document can use. The root
// counts as depth 0, so depth 32 is still accepted.
constexpr int kDeepestNesting = 32;

// The file read into a small tree, so that the fields are found by their path whatever their order.
struct XmlElement {
    QString name;
    QXmlStreamAttributes attributes;
    // Holds the character data directly inside this element, joined across its children; their own
    // text stays with them.
    QString text;
    std::vector<XmlElement> children;

    // The first child of that name wins, and nullptr means there is none. The pointer leads into
    // the children vector, so it holds only while the tree is alive and unchanged.
    const XmlElement* child(const QString& childName) const
    {
        for (const XmlElement& element : children)
            if (element.name == childName)
                return &element;
        return nullptr;
    }
    // The element at a path of names separated by "/" below this one.
    const XmlElement* at(const QString& path) const
    {
        // "enderEmit/xLgr" steps to enderEmit and then to its xLgr; the first missing step ends
        // the search with nullptr.
        const XmlElement* element = this;
        for (const QString& step : path.split(u'/')) {
            element = element->child(step);
            if (!element)
                return nullptr;
        }
        return element;
    }
};

[[noreturn]] void refuse(const QString& text) { throw ZelmarError(text); }

// Needed after each reading loop, because atEnd() is true after an error as well as at a proper
// end.
void throwIfMalformed(const QXmlStreamReader& reader)
{
    if (reader.hasError())
        refuse(QStringLiteral("O arquivo não é um XML bem formado: erro na linha %1, coluna %2 (%3).")
                   .arg(reader.lineNumber())
                   .arg(reader.columnNumber())
                   .arg(reader.errorString()));
}

// Reads the element the reader stands on, to its end tag.
XmlElement readElement(QXmlStreamReader& reader, int depth)
{
    if (depth > kDeepestNesting)
        refuse(QStringLiteral("O arquivo não é uma NF-e: o elemento <%1> na linha %2 está aninhado fundo demais.")
                   .arg(reader.name().toString())
                   .arg(reader.lineNumber()));
    // Name and attributes are copied before the first readNext(), which moves the reader off the
    // start tag.
    XmlElement element{.name = reader.name().toString(), .attributes = reader.attributes(), .text = {}, .children = {}};
    while (!reader.atEnd()) {
        reader.readNext();
        // The recursive call consumes the child up to and including its end tag, so the next end
        // tag seen in this loop belongs to this element.
        if (reader.isStartElement())
            element.children.push_back(readElement(reader, depth + 1));
        else if (reader.isCharacters())
            element.text += reader.text();
        else if (reader.isEndElement())
            return element;
    }
    // Reached only when the input stops before the end tag; a truncated document is an error to
    // the reader and is thrown here.
    throwIfMalformed(reader);
    return element;
}

XmlElement readDocument(QIODevice& device)
{
    QXmlStreamReader reader(&device);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            XmlElement root = readElement(reader, 0);
            // Reads on past the root's end tag so that broken or extra content behind it is
            // refused too.
            while (!reader.atEnd())
                reader.readNext();
            throwIfMalformed(reader);
            return root;
        }
    }
    throwIfMalformed(reader);
    refuse(QStringLiteral("O arquivo não é uma NF-e: ele não tem nenhum elemento XML."));
}

// The fields of one element of the invoice, each named by its path from infNFe in what is refused.
class Fields {
public:
    // Keeps a reference to the element but its own copy of the path.
    Fields(const XmlElement& element, QString path) : element_(element), path_(std::move(path)) {}

    QString named(const QString& field) const { return path_ + u'/' + field; }

    // The base of the required lookups: absence throws, with the full path in the message.
    const XmlElement& element(const QString& field) const
    {
        const XmlElement* found = element_.at(field);
        if (!found)
            refuse(QStringLiteral("A NF-e não tem o elemento %1.").arg(named(field)));
        return *found;
    }
    // An element that is present but blank is refused like a missing one.
    QString text(const QString& field) const
    {
        const QString value = element(field).text.trimmed();
        if (value.isEmpty())
            refuse(QStringLiteral("O elemento %1 da NF-e está vazio.").arg(named(field)));
        return value;
    }
    // Absent and blank elements both give an empty string, so callers cannot tell them apart.
    QString optionalText(const QString& field) const
    {
        const XmlElement* found = element_.at(field);
        return found ? found->text.trimmed() : QString();
    }
    double number(const QString& field) const { return numberOf(field, text(field)); }
    // Absent or blank counts as 0, but text that is present and not a number is still refused.
    double optionalNumber(const QString& field) const
    {
        const QString value = optionalText(field);
        return value.isEmpty() ? 0 : numberOf(field, value);
    }

private:
    // The layout writes numbers with a point and no thousands separator.
    double numberOf(const QString& field, const QString& value) const
    {
        bool ok = false;
        // The C locale makes "12.50" read as 12.5 even on a system whose decimal sign is the
        // comma.
        const double number = QLocale::c().toDouble(value, &ok);
        if (!ok)
            refuse(QStringLiteral("O elemento %1 da NF-e não é um número: \"%2\".").arg(named(field), value));
        return number;
    }

    const XmlElement& element_;
    QString path_;
};

// Accepts the invoice bare, as <NFe>, or wrapped in <nfeProc>. The result refers into root, which
// the caller must keep alive.
const XmlElement& invoiceInfo(const XmlElement& root)
{
    const XmlElement* nfe = nullptr;
    if (root.name == QLatin1String("nfeProc"))
        nfe = root.child(QStringLiteral("NFe"));
    else if (root.name == QLatin1String("NFe"))
        nfe = &root;
    else
        refuse(QStringLiteral("O arquivo não é uma NF-e: o elemento principal é <%1>, não <nfeProc> nem <NFe>.")
                   .arg(root.name));
    if (!nfe)
        refuse(QStringLiteral("O arquivo não é uma NF-e: <nfeProc> não tem o elemento <NFe>."));
    const XmlElement* info = nfe->child(QStringLiteral("infNFe"));
    if (!info)
        refuse(QStringLiteral("O arquivo não é uma NF-e: <NFe> não tem o elemento <infNFe>."));
    const QString version = info->attributes.value(QLatin1String("versao")).toString().trimmed();
    // A text comparison: "4.0" or a missing attribute, which reads as empty, is refused.
    if (version != QLatin1String("4.00"))
        refuse(QStringLiteral("A NF-e é do leiaute \"%1\" (atributo versao de infNFe); só o leiaute 4.00 é lido.")
                   .arg(version));
    return *info;
}

QString accessKeyOf(const XmlElement& info)
{
    // The anchors demand exactly 44 digits after "NFe"; the capture returns the digits without
    // that prefix.
    static const QRegularExpression key(QStringLiteral("^NFe(\\d{44})$"));
    const QString id = info.attributes.value(QLatin1String("Id")).toString().trimmed();
    const auto match = key.match(id);
    if (!match.hasMatch())
        refuse(
            QStringLiteral("O atributo Id de infNFe não traz a chave de acesso (NFe e 44 dígitos): \"%1\".").arg(id));
    return match.captured(1);
}

QDate issueDateOf(const Fields& ide)
{
    // dhEmi is the issuer's local date and time with its UTC offset; the date is the issuer's.
    const QString written = ide.text(QStringLiteral("dhEmi"));
    // Cutting off the time and offset avoids a change of day: 23:30 at -03:00 is already 02:30 of
    // the next day in UTC.
    const QDate date = QDate::fromString(written.left(10), Qt::ISODate);
    if (!date.isValid())
        refuse(QStringLiteral("O elemento %1 da NF-e não é uma data: \"%2\".")
                   .arg(ide.named(QStringLiteral("dhEmi")), written));
    return date;
}

NfeIssuer issuerOf(const Fields& invoice)
{
    const Fields issuerFields(invoice.element(QStringLiteral("emit")), invoice.named(QStringLiteral("emit")));
    NfeIssuer issuer;
    // A company's CNPJ takes precedence and a person's CPF is the fallback; one of them must be
    // filled.
    issuer.taxId = issuerFields.optionalText(QStringLiteral("CNPJ"));
    if (issuer.taxId.isEmpty())
        issuer.taxId = issuerFields.optionalText(QStringLiteral("CPF"));
    if (issuer.taxId.isEmpty())
        refuse(
            QStringLiteral("A NF-e não tem o elemento %1 (nem CPF).").arg(issuerFields.named(QStringLiteral("CNPJ"))));
    issuer.name = issuerFields.text(QStringLiteral("xNome"));
    const QString street = issuerFields.optionalText(QStringLiteral("enderEmit/xLgr"));
    const QString number = issuerFields.optionalText(QStringLiteral("enderEmit/nro"));
    // Street "Rua A" with number "10" gives "Rua A, 10"; without a number the street stands alone,
    // with no trailing comma.
    issuer.address = number.isEmpty() ? street : street + QStringLiteral(", ") + number;
    issuer.city = issuerFields.optionalText(QStringLiteral("enderEmit/xMun"));
    issuer.state = issuerFields.optionalText(QStringLiteral("enderEmit/UF"));
    issuer.stateRegistration = issuerFields.optionalText(QStringLiteral("IE"));
    return issuer;
}

NfeItem itemOf(const XmlElement& det)
{
    const QString itemNumber = det.attributes.value(QLatin1String("nItem")).toString().trimmed();
    bool ok = false;
    // The item number comes first because the paths in later refusals include it: a bad quantity
    // in item 3 is reported as infNFe/det[nItem=3]/prod/qCom.
    const int number = itemNumber.toInt(&ok);
    if (!ok || number <= 0)
        refuse(QStringLiteral("Um item da NF-e não tem o número de item (atributo nItem de infNFe/det): \"%1\".")
                   .arg(itemNumber));
    const QString path = QStringLiteral("infNFe/det[nItem=%1]").arg(number);
    const Fields item(det, path);
    const Fields prod(item.element(QStringLiteral("prod")), item.named(QStringLiteral("prod")));
    const QString ean = prod.optionalText(QStringLiteral("cEAN"));
    // The initialisers run in the order written, so the first faulty field is the one reported.
    // "SEM GTIN", the layout's mark for a product without a barcode, becomes an empty ean. The IPI
    // tax is looked up from item, not prod, because imposto is a sibling of prod; an item without
    // it gets 0.
    NfeItem read{.number = number,
                 .code = prod.text(QStringLiteral("cProd")),
                 .ean = ean.compare(QLatin1String("SEM GTIN"), Qt::CaseInsensitive) == 0 ? QString() : ean,
                 .description = prod.text(QStringLiteral("xProd")),
                 .unit = prod.text(QStringLiteral("uCom")),
                 .quantity = prod.number(QStringLiteral("qCom")),
                 .unitValue = prod.number(QStringLiteral("vUnCom")),
                 .total = prod.number(QStringLiteral("vProd")),
                 .discount = prod.optionalNumber(QStringLiteral("vDesc")),
                 .freight = prod.optionalNumber(QStringLiteral("vFrete")),
                 .ipi = item.optionalNumber(QStringLiteral("imposto/IPI/IPITrib/vIPI"))};
    // Zero and negative quantities are refused; the message quotes the text as the file has it.
    if (read.quantity <= 0)
        refuse(QStringLiteral("O item %1 da NF-e tem a quantidade %2 (elemento %3); ela deve ser maior que zero.")
                   .arg(number)
                   .arg(prod.text(QStringLiteral("qCom")), prod.named(QStringLiteral("qCom"))));
    return read;
}

} // namespace

NfeInvoice readNfeInvoice(QIODevice& device)
{
    // Checked before parsing, since the whole document is held in memory.
    if (device.size() > kLargestFile)
        refuse(QStringLiteral("O arquivo não é uma NF-e: ele tem %1 bytes.").arg(device.size()));
    // This local owns the tree that info and both Fields objects refer to, so it has to live until
    // the invoice is filled.
    const XmlElement root = readDocument(device);
    const XmlElement& info = invoiceInfo(root);
    const Fields invoiceFields(info, QStringLiteral("infNFe"));
    const Fields ide(invoiceFields.element(QStringLiteral("ide")), invoiceFields.named(QStringLiteral("ide")));

    NfeInvoice invoice;
    invoice.accessKey = accessKeyOf(info);
    invoice.number = ide.text(QStringLiteral("nNF"));
    invoice.issueDate = issueDateOf(ide);
    invoice.issuer = issuerOf(invoiceFields);
    // Catches repeated item numbers; gaps in the numbering are accepted, and the items keep their
    // order in the file.
    std::set<int> numbers;
    for (const XmlElement& element : info.children) {
        if (element.name != QLatin1String("det"))
            continue;
        NfeItem item = itemOf(element);
        if (!numbers.insert(item.number).second)
            refuse(
                QStringLiteral("A NF-e tem dois itens de número %1 (atributo nItem de infNFe/det).").arg(item.number));
        invoice.items.push_back(std::move(item));
    }
    if (invoice.items.empty())
        refuse(QStringLiteral("A NF-e não tem nenhum item (elemento infNFe/det)."));
    return invoice;
}

// Failure to open is reported with the path; refusals of the content come from readNfeInvoice.
NfeInvoice readNfeInvoiceFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(QStringLiteral("O arquivo %1 não pôde ser lido: %2").arg(path, file.errorString()));
    return readNfeInvoice(file);
}

// Drops everything but digits, so "12.3-4" becomes "1234"; text without digits gives an empty
// string.
QString taxIdDigits(const QString& taxId)
{
    QString digits;
    for (const QChar character : taxId)
        if (character.isDigit())
            digits += character;
    return digits;
}

// Chooses the pattern by digit count: 14 for a CNPJ, 11 for a CPF, so "12345678901" becomes
// "123.456.789-01". With any other count the text comes back exactly as given, including its own
// punctuation.
QString punctuatedTaxId(const QString& taxId)
{
    const QString digits = taxIdDigits(taxId);
    if (digits.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5")
            .arg(digits.mid(0, 2), digits.mid(2, 3), digits.mid(5, 3), digits.mid(8, 4), digits.mid(12, 2));
    if (digits.size() == 11)
        return QStringLiteral("%1.%2.%3-%4")
            .arg(digits.mid(0, 3), digits.mid(3, 3), digits.mid(6, 3), digits.mid(9, 2));
    return taxId;
}

} // namespace zelmar
