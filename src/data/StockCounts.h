#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace zelmar {

class Connection;

// A stock count as stored (CONTAGEM).
struct StockCountHeader {
    int number = 0; // ID
    QDate date;
    QString group; // CLASSE; "000000" counts every product
    bool open = false;
    int version = 0; // moves with every quantity counted
};

// One product of a count with what values it: the product's name, group and costs as they are now.
struct StockCountLine {
    QString code;
    QString name;
    QString group;
    double expected = 0;           // the ledger balance to the count's date when the count was opened
    std::optional<double> counted; // nothing while the product is not counted
    std::optional<double> average; // MEDIO
    std::optional<double> cost;    // CUSTO
};

struct StockCount {
    StockCountHeader header;
    std::vector<StockCountLine> lines; // by group, then code
};

// The open count of exactly this group, if there is one.
std::optional<StockCountHeader> openStockCountOf(Connection& connection, const QString& group);
// A count with its products, read in one transaction; nullopt for a number no count has.
std::optional<StockCount> readStockCount(Connection& connection, int number);

} // namespace zelmar
