#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace zelmar {
class Connection;
}

namespace zelmar::reports {

// One ledger row of a product's movement card; unset columns stay unset (printed blank).
struct MovementCardRow {
    std::optional<QDate> date;
    QString history;
    std::optional<double> entry;
    std::optional<double> exit;
    std::optional<int> supplier; // PEDIDO
    std::optional<int> client;
    std::optional<int> costCentre;
};

struct MovementCardRequest {
    QString code;
    QDate from;
    QDate to;
    int supplier = 0; // above 0: only the rows whose PEDIDO holds it
    int client = 0;   // above 0: only the rows of that client
};

// The product's ledger rows of the period, both dates included, in date order (rows of one day as entered).
std::vector<MovementCardRow> readMovementCardRows(Connection& connection, const MovementCardRequest& request);

} // namespace zelmar::reports
