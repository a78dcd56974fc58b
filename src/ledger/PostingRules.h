#pragma once

#include <QString>

#include <optional>

namespace zelmar {

// Every way stock is posted to the ledger.
enum class PostingKind {
    Entry,        // single-item entry
    Exit,         // single-item exit
    KitEntry,     // one component row of a kit entry
    KitExit,      // one component row of a kit exit
    ReceiptLine,  // one line of a goods receipt
    IssueLine,    // one line of a goods issue
    InitialStock, // the opening quantity of a product
    CountEntry,   // a stock count's surplus of one product
    CountExit,    // a stock count's shortage of one product
};

// Realign: ESTGERAL becomes the ledger balance to date with the posted row, whatever it held before.
enum class StockChange { None, Add, Subtract, Set, Realign };
// Which stock figure S a posting needs (for the average cost or the minimum warning), and how it is rounded.
// A kit component's figure is its balance to date as computed: no window shows it, so nothing rounds it.
enum class StockFigure { None, BalanceToDate, BalanceToDateOneDecimal, FullBalanceThreeDecimals };
// What the ledger row's VALOR holds; a cost that is not a number is posted as 0, as the counters take it.
enum class LedgerValue { None, UnitCost, ProductCost };

// How one kind of posting writes its ledger row and changes the product's counters.
struct PostingRules {
    bool entry;              // the quantity goes to ENTRADA, else to SAIDA
    StockChange stock;       // ESTGERAL
    bool averageCost;        // MEDIO by the average-cost rule
    bool setsCost;           // CUSTO = the unit cost
    bool setsSalePrice;      // VALOR = the sale price, when the posting has one
    bool minimumWarning;     // the minimum-stock check before an exit
    StockFigure figure;
    LedgerValue ledgerValue;
    bool changesProduct() const { return stock != StockChange::None || averageCost || setsCost || setsSalePrice; }
};

const PostingRules& postingRules(PostingKind kind);

// The history an initial-stock row carries.
QString initialStockHistory();
// Receipt rows: "NF:" + document + " OBS:" + observation. Issue rows drop the "NF:" part without a document.
QString receiptHistory(const QString& document, const QString& observation);
QString issueHistory(const QString& document, const QString& observation);

// The new weighted average (M × S + q × c) / (q + S); nothing when q + S is 0 and the division cannot be made.
std::optional<double> averageCost(double average, double stock, double quantity, double unitCost);

// A figure rounded as the number pattern shows it ("0.0", "###0.000"), for the rules that compute with
// the shown value.
double roundedAsShown(const QString& pattern, double value);

// The warning an exit gives when it leaves the stock below a positive minimum.
struct MinimumStockWarning {
    double minimum = 0;
    double stockAfter = 0;
    QString message() const;
};
std::optional<MinimumStockWarning> minimumStockCheck(double minimum, double stock, double quantity);

} // namespace zelmar
