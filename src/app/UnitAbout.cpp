/*
 * Builds a fixed-size box naming the maker, with the maker's e-mail and a button that opens the
 * web address. All of it is done in the constructor: makerInfo() reads the texts from the settings
 * once, so a later change in the settings doesn't reach a box already built.
 */
#include "app/UnitAbout.h"

#include "core/MakerInfo.h"
#include "ui/WindowParts.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zelmar {

TAboutBox::TAboutBox(const Settings& settings, QWidget* parent)
    : Window(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Tessina"));
    const MakerInfo maker = makerInfo(settings);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setMinimumWidth(300);
    QLabel* company = makeHeading(panel, maker.company, QStringLiteral("ProductName"));
    // Works from the heading's own font, so the name stays four points larger than other headings:
    // 12 becomes 16.
    QFont large = company->font();
    large.setPointSize(large.pointSize() + 4);
    company->setFont(large);
    QLabel* email = makeLabel(panel, maker.email, QStringLiteral("Copyright"));
    email->setVisible(!maker.email.isEmpty());
    // The address is captured by value because `maker` ends with the constructor, while the click
    // comes later. fromUserInput() also accepts an address without a scheme.
    QPushButton* web = makeButton(
        panel, {.objectName = QStringLiteral("Button1"),
                .caption = maker.web,
                .onClick = [address = maker.web] { QDesktopServices::openUrl(QUrl::fromUserInput(address)); }});
    // An empty address hides the button, and the layout then leaves no gap for it.
    web->setVisible(!maker.web.isEmpty());
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(company, 0, Qt::AlignHCenter);
    panelLayout->addWidget(email, 0, Qt::AlignHCenter);
    panelLayout->addWidget(web, 0, Qt::AlignHCenter);

    QPushButton* back = makeButton(this, {.objectName = QStringLiteral("OKButton"),
                                          .caption = QStringLiteral("&Retornar"),
                                          .onClick = [this] { accept(); },
                                          .enter = ButtonEnter::Default});
    setEscapeButton(back);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(back, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace zelmar
