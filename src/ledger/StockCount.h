#pragma once

#include "core/ZelmarError.h"
#include "data/StockCounts.h"
#include "ledger/StockPosting.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace zelmar {

class Connection;

// What keeps a count from being opened, counted or posted, in the operator's words; nothing was written.
class StockCountRefused : public ZelmarError {
public:
    using ZelmarError::ZelmarError;
};

// Opens a count of `group` ("000000": every product) dated `date`, with each product of the group and its ledger
// balance to that date as it stands now, so that what is posted while people count is no difference. Refused
// for a date after today, and while an open count takes in any of these products (one of the same group, or
// one of every product, or any when this one is of every product). Gives the count's number.
int openStockCount(Connection& connection, const QString& group, const QDate& date, const QString& operatorName);

// What a counted quantity did.
enum class CountedOutcome {
    Counted,        // the product's first count
    CountedAgain,   // added to what was counted before (another shelf)
    NotInCount,     // a product the count does not take in (another group, or registered after it opened)
    UnknownProduct, // no product has the code
};
struct CountedQuantity {
    CountedOutcome outcome = CountedOutcome::Counted;
    double before = 0; // what was counted before, for CountedAgain
    double total = 0;  // what is counted now
};
// Adds `quantity` to the product's counted quantity. Refused when the count is no longer open.
CountedQuantity addCountedQuantity(Connection& connection, int count, const QString& code, double quantity);

// Every product not yet counted is counted as 0; gives how many. Refused when the count is no longer open.
int setUncountedToZero(Connection& connection, int count);

// The difference a counted product posts: counted − expected; 0 for a product not counted.
double countDifference(const StockCountLine& line);
// The unit value of a difference: MEDIO, or CUSTO where MEDIO is empty (unset or 0).
double countUnitValue(const StockCountLine& line);
double countDifferenceValue(const StockCountLine& line);

// What the posting of a count would do.
struct StockCountTotals {
    int adjusted = 0;    // products with a difference, one ledger row each
    int uncounted = 0;   // products left as they are
    double surplus = 0;  // value of the differences above 0
    double shortage = 0; // value of the differences below 0, as a positive figure
};
StockCountTotals countTotals(const std::vector<StockCountLine>& lines);

// One entry or exit of the difference per product with a difference, dated the count's date, VALOR the unit value.
std::vector<PostingRequest> countAdjustments(const StockCount& count);
QString countAdjustmentHistory(int number); // "Ajuste de Inventário 12"
// What a count is called on screen and on paper: "Contagem nº 12 de 18/12/26 - grupo 000001" (or "- todos os
// produtos").
QString countTitle(const StockCountHeader& header);
QString countPostedLogText(int number, int adjusted);
QString countAlreadyPostedText(int number); // "A contagem nº 12 já foi lançada."

// Posts the count as it was read (and reviewed): its adjustments, `ESTGERAL` of each counted product realigned with
// the ledger, one log line and the count closed, in one transaction with the posting service's lock and retry.
// When the count was posted or changed after it was read, StockCountRefused is thrown and nothing is written, as
// when the database refuses any part of it.
StockCountTotals postStockCount(StockPosting& posting, const StockCount& count, const QString& operatorName);

} // namespace zelmar
