/*
 * Builds a small window with a confirm and a return button, and produces the log report from the
 * first of them. confirmClicked passes runReport a builder that reads the log rows and lays them
 * out; the return button closes the window through reject.
 */
#include "reports/UnitLogs.h"

#include "reports/ReportRun.h"
#include "reports/definitions/LogLayout.h"
#include "reports/definitions/LogRows.h"
#include "ui/AppContext.h"
#include "ui/WindowParts.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

TFormLogs::TFormLogs(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormLogs"));
    setWindowTitle(QStringLiteral(":: Relatorio de Log do Sistema"));

    // The two lookups below go by position: 0 is the confirm button, 1 the one tied to Escape.
    // Reordering the entries would swap those roles.
    const QList<QPushButton*> buttons =
        makeButtons(this,
                    {
                        {QStringLiteral("BitBtn2"), QStringLiteral("&Confirmar"), [this] { confirmClicked(); }},
                        {QStringLiteral("BitBtn1"), QStringLiteral("&Retornar"), [this] { reject(); }},
                    });
    confirm_ = buttons.at(0);
    setEscapeButton(buttons.at(1));

    QHBoxLayout* buttonRow = makeButtonRow(buttons, RowAlignment::Centre);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(makeHeading(this, QStringLiteral("Relatório de controle de acesso")));
    layout->addWidget(makeLabel(this, QStringLiteral("Cadastro e alteração do sistema")));
    layout->addSpacing(24);
    layout->addLayout(buttonRow);
}

void TFormLogs::confirmClicked()
{
    // The rows are read inside the builder, not when the window opens, and the company name comes
    // from the session rather than from a company read.
    reports::runReport(context_.dialogs, confirm_, reports::ReportOutput::Preview, [this] {
        return reports::logReportLayout(reports::readLogRows(context_.connection()),
                                        QStringLiteral("Empresa.:") + context_.session.companyName,
                                        QDateTime::currentDateTime());
    }, this);
}

} // namespace zelmar
