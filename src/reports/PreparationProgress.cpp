#include "reports/PreparationProgress.h"

#include "reports/ReportInputs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QProgressBar>

namespace zelmar::reports {

namespace {
// The window answers the operator this often while rows are prepared; asking the event loop after every
// row would cost more than the rows.
constexpr qint64 kEventIntervalMs = 50;
} // namespace

PreparationProgress::PreparationProgress(QDialog* window, QProgressBar* bar)
    : QObject(window), window_(window), bar_(bar)
{
    window->installEventFilter(this);
}

PreparationProgress::~PreparationProgress()
{
    if (window_)
        window_->removeEventFilter(this);
}

void PreparationProgress::closeOrCancel()
{
    if (running_)
        cancelled_ = true;
    else if (window_)
        window_->reject();
}

RowProgress PreparationProgress::start()
{
    running_ = true;
    cancelled_ = false;
    sinceEvents_.start();
    showWaiting(false);
    if (bar_)
        bar_->setValue(0);
    return [this](int recordNumber, int recordCount) { return step(recordNumber, recordCount); };
}

void PreparationProgress::finish() { running_ = false; }

bool PreparationProgress::step(int recordNumber, int recordCount)
{
    showWaiting(recordCount == 0);
    // The bar is painted again only when its value changes: the operator sees the same bar for far less.
    if (bar_ && recordCount > 0) {
        const auto value = progressValue(recordNumber, recordCount);
        if (value && *value != bar_->value())
            showProgress(bar_, recordNumber, recordCount);
    }
    if (sinceEvents_.elapsed() >= kEventIntervalMs) {
        QCoreApplication::processEvents();
        sinceEvents_.restart();
    }
    return !cancelled_;
}

// A bar without a range moves to and fro: the run goes on, but there is nothing to count yet.
void PreparationProgress::showWaiting(bool waiting)
{
    if (!bar_ || (bar_->maximum() == 0) == waiting)
        return;
    bar_->setRange(0, waiting ? 0 : 100);
    bar_->setFormat(waiting ? QStringLiteral("Aguardando os lançamentos de outras estações") : QStringLiteral("%p%"));
}

bool PreparationProgress::eventFilter(QObject* watched, QEvent* event)
{
    if (running_ && watched == window_ && event->type() == QEvent::Close) {
        cancelled_ = true;
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zelmar::reports
