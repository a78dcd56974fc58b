#pragma once

#include "data/StockLookups.h"
#include "reports/engine/ReportLayout.h"
#include "stock/PendingLines.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace zelmar::reports {

// The texts the issue window puts into its issue order; the defaults are the sheet's own.
struct IssueOrderTexts {
    QString title = QStringLiteral("ORDEM DE SAIDA DE MERCADORIA");
    QString quantityHeading = QStringLiteral("Saida");
    QString costCentreLine = QStringLiteral("OBSERVACAO");
    QString clientLine = QStringLiteral("CLIENTE");
    QString dateLine = QStringLiteral("CLIENTE");
    QString observationLine = QStringLiteral("Observação");
    QString secondSignature = QStringLiteral("Almoxarife");
};

// The issue window's header as it prints: its boxes as typed, the names they stand for, and the moment printed.
struct IssueSheetHeader {
    QString costCentre;
    QString costCentreName; // empty for none registered
    QString history;
    QString document;
    QString order;
    QString client;
    std::optional<QString> clientName; // a registered client's
    QDateTime printed;
};

// The sheet's texts for that header: "C CUSTO: " with code and name, the history with "  Doc:" and " Pedido:",
// "DATA:" with the short date and " Hora:", and for a registered client "CLIENTE: " with code and name, the name
// also under the second signature; the sheet's own texts otherwise.
IssueOrderTexts issueOrderTexts(const IssueSheetHeader& header);

// The issue order (TFormEntSaiqui2), A4: a framed title band on the first page (title, company, cost-centre
// line, client and date lines, headings Codigo, Produto, quantity, Custo, Total), one line per pending line,
// and a summary with the observation line, the running total of the lines ("0.00"; it starts again after the
// summary, so a second rendering prints the same total) and three signature lines.
ReportLayout issueOrderLayout(std::vector<PendingLine> lines, const PartyAddress& company,
                              const IssueOrderTexts& texts);

} // namespace zelmar::reports
