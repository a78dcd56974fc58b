/*
 * Shows a month calendar in a small window that stays above the others. Two arrow buttons turn the
 * pages of the QCalendarWidget, and its signals bring showTitle() to rewrite the month and year
 * between them. The date picked is not handed back to the opener: OK just closes the window.
 */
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

// CustomizeWindowHint drops the default title-bar hints, so the title and the close button have to
// be asked for again by name.
TFormCalender::TFormCalender(QWidget* parent)
    : Window(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormCalender"));
    setWindowTitle(QStringLiteral("Calendario Tessina"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    // The panel paints the tip colour as its background only with this set.
    panel->setAutoFillBackground(true);
    // Starts from a copy of the panel's palette, so roles not set below keep their usual colours.
    // Setting it on the panel passes it on to the children created afterwards.
    QPalette tip = panel->palette();
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, tip.color(QPalette::ToolTipText));
    // The month grid paints its days on the base colour: the tip colour too.
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
    panel->setPalette(tip);

    QToolButton* previous = makeToolButton(panel, {QStringLiteral("SpeedButton1")});
    previous->setArrowType(Qt::LeftArrow);
    monthTitle_ = makeHeading(panel, QString(), QStringLiteral("Label1"));
    monthTitle_->setAlignment(Qt::AlignCenter);
    QToolButton* next = makeToolButton(panel, {QStringLiteral("SpeedButton2")});
    next->setArrowType(Qt::RightArrow);

    calendar_ = new QCalendarWidget(panel);
    calendar_->setObjectName(QStringLiteral("Calendar1"));
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    // The built-in bar is replaced by the two arrows and monthTitle_; showing it would give the
    // month twice.
    calendar_->setNavigationBarVisible(false);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Done before the signals are connected, so this change doesn't reach showTitle(); the call at
    // the end of the constructor writes the first title.
    calendar_->setSelectedDate(QDate::currentDate());
    // Turning the page leaves the selected date where it was, which is why the title can't be
    // taken from the selection.
    connect(previous, &QToolButton::clicked, calendar_, &QCalendarWidget::showPreviousMonth);
    connect(next, &QToolButton::clicked, calendar_, &QCalendarWidget::showNextMonth);
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, &TFormCalender::showTitle);
    connect(calendar_, &QCalendarWidget::selectionChanged, this, &TFormCalender::showTitle);

    QPushButton* ok = makeButton(this, {.objectName = QStringLiteral("BitBtn1"),
                                        .caption = QStringLiteral("&OK"),
                                        .onClick = [this] { accept(); },
                                        .enter = ButtonEnter::Default});
    setEscapeButton(ok);

    auto* header = new QHBoxLayout;
    header->addWidget(previous);
    header->addWidget(monthTitle_, 1);
    header->addWidget(next);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addLayout(header);
    panelLayout->addWidget(calendar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // The window follows the layout's size and can't be resized by hand; a longer month name may
    // widen it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    showTitle();
}

void TFormCalender::showTitle()
{
    // Reads the page shown, not the selected date. Month 3 of 2024 gives "março, 2024" in a
    // Portuguese locale; the month name comes from the application's default QLocale.
    monthTitle_->setText(QLocale().monthName(calendar_->monthShown(), QLocale::LongFormat) + QStringLiteral(", ")
                         + QString::number(calendar_->yearShown()));
}

} // namespace zelmar
