#include "app/UnitAbout.h"

#include "core/MakerInfo.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zelmar {

TAboutBox::TAboutBox(const Settings& settings, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Tessina"));
    const MakerInfo maker = makerInfo(settings);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setMinimumWidth(300);
    auto* company = new QLabel(maker.company, panel);
    company->setObjectName(QStringLiteral("ProductName"));
    QFont bold = company->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    company->setFont(bold);
    auto* email = new QLabel(maker.email, panel);
    email->setObjectName(QStringLiteral("Copyright"));
    email->setVisible(!maker.email.isEmpty());
    auto* web = new QPushButton(maker.web, panel);
    web->setObjectName(QStringLiteral("Button1"));
    web->setAutoDefault(false);
    web->setVisible(!maker.web.isEmpty());
    connect(web, &QPushButton::clicked, this,
            [address = maker.web] { QDesktopServices::openUrl(QUrl::fromUserInput(address)); });
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(company, 0, Qt::AlignHCenter);
    panelLayout->addWidget(email, 0, Qt::AlignHCenter);
    panelLayout->addWidget(web, 0, Qt::AlignHCenter);

    auto* back = new QPushButton(QStringLiteral("&Retornar"), this);
    back->setObjectName(QStringLiteral("OKButton"));
    back->setDefault(true);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(back, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace zelmar
