/*
 * Describes the printed address list for clients or suppliers in one function. The book picks the
 * title, the page header and the name heading; the other headings and the three-line detail block
 * are shared. Rows move into a shared holder that the field callbacks capture, so a cell's text is
 * looked up when its row is printed and the layout can outlive this call.
 */
#include "reports/definitions/AddressListLayout.h"

namespace zelmar::reports {

namespace {

// Distance between the lines of a block, which start at 0, 4.2 and 8.4.
constexpr double kLine = 4.2;

// Puts the title at 0 and a single line at 6, to fit the low client header. Of the company only
// the name is printed, and the date goes through printedDateText where the supplier header uses
// printedAtText.
void addCompanyLine(Band& page, const ListingHeader& header, const FontSpec& font)
{
    page.text({65.6, 0}, QStringLiteral("Listegem de Clientes"), FontSpec::pixels(QStringLiteral("Arial"), 17, true))
        .text({2.1, 6}, QStringLiteral("EMPRESA"), font)
        .text({19.1, 6}, header.company.name, font)
        .text({129.1, 6}, QStringLiteral("DATA"), font)
        .text({141.8, 6}, printedDateText(header.printedAt), font);
}

void addSupplierHeader(Band& page, const ListingHeader& header, const FontSpec& font)
{
    addReportTitle(page, QStringLiteral("Listegem de Fornecedores"), 50.8);
    addCompanyBlock(page, header.company);
    page.text({112.2, 19}, QStringLiteral("DATA"), font).text({124.9, 19}, printedAtText(header.printedAt), font);
}

} // namespace

ReportLayout addressListLayout(std::vector<AddressRow> rows, AddressBook book, const ListingHeader& header)
{
    const FontSpec arial = FontSpec::pixels(QStringLiteral("Arial"), 11);
    const auto lines = shareRows(std::move(rows));
    const bool clients = book == AddressBook::Clients;

    ReportLayout layout;
    layout.title = clients ? QStringLiteral("Listegem de Clientes") : QStringLiteral("Controle de Zelmar - Listegem de Fornecedores");
    layout.page = PageSetup::a4();
    layout.rows.count = int(lines->size());

    // Each height has to cover the lowest text its helper places: 6 for clients, 19 for suppliers,
    // whose header also carries the company block.
    layout.pageHeader.height = clients ? 11.4 : 24.1;
    if (clients)
        addCompanyLine(layout.pageHeader, header, arial);
    else
        addSupplierHeader(layout.pageHeader, header, arial);

    // Three lines and a margin of 1: 3 * 4.2 + 1 = 13.6.
    layout.columnHeader.height = 3 * kLine + 1;
    layout.columnHeader.text({2.1, 0}, QStringLiteral("CODIGO"), arial)
        .text({19.1, 0}, clients ? QStringLiteral("NOME DO CLIENTE") : QStringLiteral("NOME DO FORNECEDOR"), arial)
        .text({101.6, 0}, QStringLiteral("ENDEREÇO"), arial)
        .text({2.1, kLine}, QStringLiteral("CIDADE"), arial)
        .text({57.1, kLine}, QStringLiteral("ESTADO"), arial)
        .text({74.1, kLine}, QStringLiteral("CEP"), arial)
        .text({110.1, kLine}, QStringLiteral("CNPJ"), arial)
        .text({148.2, kLine}, QStringLiteral("I.ESTADUAL"), arial)
        .text({2.1, 2 * kLine}, QStringLiteral("TELEFONE"), arial)
        .text({57.1, 2 * kLine}, QStringLiteral("FAX"), arial);

    // Turns a pointer to an AddressRow member into a text source. lines is captured by value, so
    // the source keeps hold of the rows after this function returns.
    const auto text = [lines](QString AddressRow::*column) {
        return rowText(lines, [column](const AddressRow& r) { return r.*column; });
    };
    // The third line starts at 8.4, which leaves 6.4 for its text and the gap before the next
    // partner.
    layout.detail.height = 14.8;
    layout.detail.field(endingAt(15.1), text(&AddressRow::code), arial)
        .field({19.1, 0}, text(&AddressRow::name), arial)
        .field({101.6, 0}, text(&AddressRow::address), arial)
        .field({4.2, kLine}, text(&AddressRow::city), arial)
        .field({57.1, kLine}, text(&AddressRow::state), arial)
        .field({74.1, kLine}, text(&AddressRow::postCode), arial)
        .field({110.1, kLine}, text(&AddressRow::cnpj), arial)
        .field({148.2, kLine}, text(&AddressRow::stateRegistration), arial)
        .field({4.2, 2 * kLine}, text(&AddressRow::phone), arial)
        .field({57.1, 2 * kLine}, text(&AddressRow::fax), arial);
    return layout;
}

} // namespace zelmar::reports
