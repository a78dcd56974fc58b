#include "reports/UnitLogs.h"

#include "ui/AppContext.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "reports/LogLayout.h"
#include "reports/preview/ReportPreview.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>

namespace zelmar {

TFormLogs::TFormLogs(AppContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("FormLogs"));
    setWindowTitle(QStringLiteral(":: Relatorio de Log do Sistema"));
    setFixedSize(420, 170);

    auto* title = new QLabel(QStringLiteral("Relatório de controle de acesso"), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setGeometry(20, 15, 380, 24);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);
    auto* subtitle = new QLabel(QStringLiteral("Cadastro e alteração do sistema"), this);
    subtitle->setObjectName(QStringLiteral("Label2"));
    subtitle->setGeometry(20, 45, 380, 20);

    confirm_ = new QPushButton(QStringLiteral("&Confirmar"), this);
    confirm_->setObjectName(QStringLiteral("BitBtn2"));
    confirm_->setGeometry(90, 100, 110, 32);
    connect(confirm_, &QPushButton::clicked, this, &TFormLogs::BitBtn2Click);
    auto* back = new QPushButton(QStringLiteral("&Retornar"), this);
    back->setObjectName(QStringLiteral("BitBtn1"));
    back->setGeometry(220, 100, 110, 32);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormLogs::BitBtn2Click()
{
    confirm_->setEnabled(false);
    // Whatever happens in the preview, the button comes back.
    struct Reenable {
        QPushButton* button;
        ~Reenable() { button->setEnabled(true); }
    } reenable{confirm_};

    Dataset QLOGS(context_.connection(), QStringLiteral("LOGS"));
    QLOGS.setSql(QStringLiteral("select * from LOGS order by ID Desc"));
    QLOGS.setReadOnly(true);
    QLOGS.open();
    std::vector<reports::LogReportRow> rows;
    rows.reserve(QLOGS.count());
    for (int i = 0; i < QLOGS.count(); ++i)
        rows.push_back({QLOGS.valueAt(i, QStringLiteral("DATA")).toString(),
                        QLOGS.valueAt(i, QStringLiteral("USUARIO")).toString(),
                        QLOGS.valueAt(i, QStringLiteral("HISTORICO")).toString()});
    QLOGS.close();

    const reports::ReportLayout layout = reports::logReportLayout(
        std::move(rows), QStringLiteral("Empresa.:") + context_.session.companyName, QDateTime::currentDateTime());
    reports::previewReport(context_.dialogs, layout, this);
}

} // namespace zelmar
