/*
 * Holds the rules that set the kinds of stock posting apart, with the arithmetic and texts that go
 * with them. Each PostingKind leads to one constant row of a table, which says what the posting
 * does to the ledger row and to the product's counters. The calculations work only on the figures
 * passed in and touch no database, so the caller must fetch the stock figure that the row asks
 * for.
 */
#include "ledger/PostingRules.h"

#include "core/NumberFormat.h"

#include <QLocale>

namespace zelmar {

namespace {

constexpr auto Add = StockChange::Add;
constexpr auto Subtract = StockChange::Subtract;
constexpr auto Set = StockChange::Set;
constexpr auto Realign = StockChange::Realign;
constexpr auto Unchanged = StockChange::None;
constexpr auto ToDate = StockFigure::BalanceToDateOneDecimal;
constexpr auto AsComputed = StockFigure::BalanceToDate;
constexpr auto Full = StockFigure::FullBalanceThreeDecimals;
constexpr auto NoFigure = StockFigure::None;
constexpr auto UnitCost = LedgerValue::UnitCost;
constexpr auto ProductCost = LedgerValue::ProductCost;
constexpr auto NoValue = LedgerValue::None;

//                              entry  stock      average cost   sale   minimum figure      ledger VALOR
const PostingRules entryRules   {true,  Add,       true,   true,  false, false,  ToDate,     UnitCost};
const PostingRules exitRules    {false, Subtract,  false,  false, false, true,   ToDate,     UnitCost};
// Both kit rows write the ledger but leave the product as it is: changesProduct() is false for
// them.
const PostingRules kitEntryRules{true,  Unchanged, false,  false, false, false,  NoFigure,   ProductCost};
const PostingRules kitExitRules {false, Unchanged, false,  false, false, true,   AsComputed, ProductCost};
// The one kind that can set the sale price. Its average cost uses the full balance at three
// decimals, where a single entry uses the balance to date at one.
const PostingRules receiptRules {true,  Add,       true,   true,  true,  false,  Full,       UnitCost};
const PostingRules issueRules   {false, Subtract,  false,  false, false, false,  NoFigure,   NoValue};
const PostingRules initialRules {true,  Set,       false,  false, false, false,  NoFigure,   NoValue};
const PostingRules countEntryRules{true, Realign,  false,  false, false, false,  AsComputed, UnitCost};
const PostingRules countExitRules{false, Realign,  false,  false, false, false,  AsComputed, UnitCost};

QString plainNumberText(double value) { return formatNumber(QStringLiteral("0.##########"), value); }

} // namespace

const PostingRules& postingRules(PostingKind kind)
{
    switch (kind) {
    case PostingKind::Entry: return entryRules;
    case PostingKind::Exit: return exitRules;
    case PostingKind::KitEntry: return kitEntryRules;
    case PostingKind::KitExit: return kitExitRules;
    case PostingKind::ReceiptLine: return receiptRules;
    case PostingKind::IssueLine: return issueRules;
    case PostingKind::InitialStock: return initialRules;
    case PostingKind::CountEntry: return countEntryRules;
    case PostingKind::CountExit: return countExitRules;
    }
    // Every enumerator returns above, and reaching this point is undefined behaviour, so a new
    // kind needs both a table row and a case.
    Q_UNREACHABLE();
}

QString initialStockHistory() { return QStringLiteral("Estoque Inicial"); }

QString receiptHistory(const QString& document, const QString& observation)
{
    return QStringLiteral("NF:") + document.trimmed() + QStringLiteral(" OBS:") + observation;
}

QString issueHistory(const QString& document, const QString& observation)
{
    // A document of blanks alone counts as none, and the history then begins with the blank before
    // "OBS:".
    return document.trimmed().isEmpty() ? QStringLiteral(" OBS:") + observation : receiptHistory(document, observation);
}

std::optional<double> averageCost(double average, double stock, double quantity, double unitCost)
{
    // With 10 in stock at 2.00 and 5 arriving at 3.50 the result is (20 + 17.5) / 15 = 2.50. A
    // negative stock can bring the divisor to 0, as -5 does with a quantity of 5.
    const double divisor = quantity + stock;
    if (divisor == 0.0)
        return std::nullopt;
    return (average * stock + quantity * unitCost) / divisor;
}

double roundedAsShown(const QString& pattern, double value)
{
    // Writing and reading back in the same C locale keeps the user's decimal separator out of the
    // round trip. Text that does not read back leaves the value unrounded.
    const QLocale c = QLocale::c();
    return parseNumber(formatNumber(pattern, value, c), c).value_or(value);
}

QString MinimumStockWarning::message() const
{
    return QStringLiteral("Produto com estoque inferior ao menimo. \rmenimo: ") + plainNumberText(minimum)
           + QStringLiteral("   Estoque atual: ") + formatNumber(QStringLiteral("0"), stockAfter);
}

std::optional<MinimumStockWarning> minimumStockCheck(double minimum, double stock, double quantity)
{
    const double after = stock - quantity;
    // Reaching the minimum exactly gives no warning: with a minimum of 5, taking 5 from 10 passes
    // and taking 6 warns with 4 left. A minimum of 0 or less turns the check off.
    if (minimum > 0 && after < minimum)
        return MinimumStockWarning{minimum, after};
    return std::nullopt;
}

} // namespace zelmar
