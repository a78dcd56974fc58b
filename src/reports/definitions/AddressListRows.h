#pragma once

#include <QString>

#include <vector>

namespace zelmar {
class Connection;
}

namespace zelmar::reports {

// The partners an address list prints.
enum class AddressBook { Clients, Suppliers };

// One partner's three-line address block.
struct AddressRow {
    QString code;
    QString name;
    QString address;
    QString city;
    QString state;
    QString postCode;
    QString cnpj;
    QString stateRegistration;
    QString phone;
    QString fax;
};

// Every client (CLIENTES) or supplier (FORNECEDOR), by code or by name.
std::vector<AddressRow> readAddressRows(Connection& connection, AddressBook book, bool byName);

} // namespace zelmar::reports
