#pragma once

#include <QString>

#include <optional>

namespace zelmar {

class Connection;

// The installation's data of the company row: name, address, city, state and CNPJ, which the report headers print.
struct CompanyDetails {
    std::optional<QString> name = std::nullopt;    // EMPRESA, up to 40
    std::optional<QString> address = std::nullopt; // ENDERECO, up to 40
    std::optional<QString> city = std::nullopt;    // CIDADE, up to 20
    std::optional<QString> state = std::nullopt;   // ESTADO, two letters
    std::optional<QString> cnpj = std::nullopt;    // CNPJ, up to 20
};

// What is wrong with the details as given (too long, a character the database cannot hold, a state that is
// not two letters), in words for the installer; empty when they can be stored.
QString companyDetailsProblem(const CompanyDetails& details);
// The details as they are stored now (every field set).
CompanyDetails readCompanyDetails(Connection& connection);
// Changes the fields that are set, in the one company row; throws with the problem when they cannot be stored.
void storeCompanyDetails(Connection& connection, const CompanyDetails& details);

} // namespace zelmar
