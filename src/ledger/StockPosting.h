#pragma once

#include "ledger/PostingRules.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zelmar {

class Connection;

// One movement of one product, as a window hands it over.
struct PostingRequest {
    PostingKind kind = PostingKind::Entry;
    QString productCode;
    std::optional<QDate> date;         // DATA; left empty without one
    QString history;                   // HISTORICO, cut to 30; the initial stock writes its own text
    double quantity = 0;               // q: ENTRADA on entries, SAIDA on exits
    std::optional<double> unitCost;    // c: the row's VALOR on entries and exits, an entry's new CUSTO; unset: 0 in both
    std::optional<double> salePrice;   // receipt lines: the product's new VALOR, when the line has one
    std::optional<int> supplier;       // PEDIDO
    std::optional<int> client;         // CLIENTE
    std::optional<int> costCentre;     // CCUSTO
    std::optional<int> document;       // NFISCAL
};

struct PostingResult {
    int ledgerId = 0;
    bool productFound = false;                        // without the product only the ledger row is written
    std::optional<double> stockFigure;                // S, rounded as the rules use it, before this movement
    std::optional<MinimumStockWarning> minimumWarning; // for the caller to show; the exit is posted all the same
    int attempts = 0;                                 // transactions it took
};

// What else a posting stands for, written in its transaction after its ledger rows (an order item it receives,
// the log lines of a kit), given the postings' results. A throw takes back the whole posting; on a conflict it
// runs again with the posting.
using WrittenWithPostings = std::function<void(const std::vector<PostingResult>&)>;

// Posts movements to the ledger and the product counters. Each posting is one transaction: the product
// row is locked, S is read, the ledger row inserted and the counters updated from the values just read,
// then committed; when another workstation changed the product first, the whole posting starts again.
// Call it outside any open transaction of the connection.
class StockPosting {
public:
    explicit StockPosting(Connection& connection, int maxAttempts = 200);

    // Throws DatabaseError when the database refuses the posting, or still conflicts after maxAttempts,
    // and whatever `alsoWrite` throws; nothing of the posting is then written.
    PostingResult post(const PostingRequest& request, const WrittenWithPostings& alsoWrite = {});
    // Several movements as one, in order in one transaction: all of them are written or none.
    std::vector<PostingResult> postTogether(const std::vector<PostingRequest>& requests,
                                            const WrittenWithPostings& alsoWrite = {});

    Connection& connection() const { return connection_; }

private:
    PostingResult postOnce(const PostingRequest& request, int ledgerId);

    Connection& connection_;
    int maxAttempts_;
};

// The fixed statements of a posting besides the balance queries (the product update names the changed
// counters): the product row locked by code, parameter :CODIGO; the ledger row with every column.
QString lockProductSql();
QString insertLedgerRowSql();

} // namespace zelmar
