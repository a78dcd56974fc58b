#include "app/UnitCalender.h"

#include "ui/WindowParts.h"

#include <QCalendarWidget>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelmar {

TFormCalender::TFormCalender(QWidget* parent)
    : Window(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormCalender"));
    setWindowTitle(QStringLiteral("Calendario Tessina"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    QPalette tip = panel->palette();
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, tip.color(QPalette::ToolTipText));
    // The month grid paints its days on the base colour: the tip colour too.
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
    panel->setPalette(tip);

    QToolButton* previous = makeToolButton(panel, {QStringLiteral("SpeedButton1")});
    previous->setArrowType(Qt::LeftArrow);
    label1_ = makeHeading(panel, QString(), QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignCenter);
    QToolButton* next = makeToolButton(panel, {QStringLiteral("SpeedButton2")});
    next->setArrowType(Qt::RightArrow);

    calendar1_ = new QCalendarWidget(panel);
    calendar1_->setObjectName(QStringLiteral("Calendar1"));
    calendar1_->setFirstDayOfWeek(Qt::Sunday);
    calendar1_->setNavigationBarVisible(false);
    calendar1_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar1_->setSelectedDate(QDate::currentDate());
    connect(previous, &QToolButton::clicked, calendar1_, &QCalendarWidget::showPreviousMonth);
    connect(next, &QToolButton::clicked, calendar1_, &QCalendarWidget::showNextMonth);
    connect(calendar1_, &QCalendarWidget::currentPageChanged, this, &TFormCalender::showTitle);
    connect(calendar1_, &QCalendarWidget::selectionChanged, this, &TFormCalender::showTitle);

    QPushButton* ok = makeButton(this, {.objectName = QStringLiteral("BitBtn1"),
                                        .caption = QStringLiteral("&OK"),
                                        .onClick = [this] { accept(); },
                                        .enter = ButtonEnter::Default});
    setEscapeButton(ok);

    auto* header = new QHBoxLayout;
    header->addWidget(previous);
    header->addWidget(label1_, 1);
    header->addWidget(next);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addLayout(header);
    panelLayout->addWidget(calendar1_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    showTitle();
}

void TFormCalender::showTitle()
{
    label1_->setText(QLocale().monthName(calendar1_->monthShown(), QLocale::LongFormat) + QStringLiteral(", ")
                     + QString::number(calendar1_->yearShown()));
}

} // namespace zelmar
