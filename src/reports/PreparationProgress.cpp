/*
 * Keeps a report window responsive during a long preparation and lets the operator cancel it. A
 * run on the window's own thread goes through `start`, a `step` for each row and `finish`, with
 * `step` letting pending events in. `runAside` instead reads on another thread while a local event
 * loop and a timer update the bar. Both share `cancelled_`, which the close handlers set and the
 * row callback reports back as false.
 */
#include "reports/PreparationProgress.h"

#include "data/ReadAside.h"
#include "reports/ReportInputs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QProgressBar>
#include <QTimer>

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
    // Cleared here and not in `finish`, so `cancelled()` still answers for the last run after it
    // ended.
    cancelled_ = false;
    sinceEvents_.start();
    if (bar_)
        bar_->setValue(0);
    // The callback holds `this`, so it must not outlive this object.
    return [this](int recordNumber, int recordCount) { return step(recordNumber, recordCount); };
}

void PreparationProgress::finish() { running_ = false; }

bool PreparationProgress::step(int recordNumber, int recordCount)
{
    // The bar is painted again only when its value changes: the operator sees the same bar for far less.
    if (bar_) {
        // With 1001 records, records 20 to 29 all give 2, so the bar is painted once for those
        // ten.
        const auto value = progressValue(recordNumber, recordCount);
        if (value && *value != bar_->value())
            showProgress(bar_, recordNumber, recordCount);
    }
    if (sinceEvents_.elapsed() >= kEventIntervalMs) {
        // A cancel click handled in here sets `cancelled_` in time for the return below.
        QCoreApplication::processEvents();
        sinceEvents_.restart();
    }
    return !cancelled_;
}

void PreparationProgress::runAside(Connection& connection,
                                   const std::function<void(Connection&, const RowProgress&)>& read)
{
    struct Run {
        PreparationProgress& progress;
        explicit Run(PreparationProgress& p) : progress(p) { progress.start(); }
        ~Run()
        {
            progress.finish();
            if (progress.bar_)
                progress.bar_->setRange(0, 100);
        }
    } const run(*this);
    if (bar_)
        bar_->setRange(0, 0); // busy until the rows are counted
    std::atomic<int> done{0};
    std::atomic<int> count{0};
    // Runs on the reading thread, so it only stores numbers; the timer below touches the bar on
    // the window's thread.
    const RowProgress counted = [&](int recordNumber, int recordCount) {
        count.store(recordCount);
        done.store(recordNumber);
        return !cancelled_.load();
    };
    ReadAside aside(connection, [&](Connection& own) { read(own, counted); });
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(int(kEventIntervalMs));
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (cancelled_)
            aside.cancel();
        // A cancel does not end the loop by itself: it waits until the reader has finished,
        // because the reader uses the local variables here.
        if (aside.finished()) {
            loop.quit();
            return;
        }
        if (bar_ && count.load() > 0) {
            if (bar_->maximum() == 0)
                bar_->setRange(0, 100);
            const auto value = progressValue(done.load(), count.load());
            if (value && *value != bar_->value())
                showProgress(bar_, done.load(), count.load());
        }
    });
    tick.start();
    loop.exec();
    aside.wait();
}

bool PreparationProgress::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the close event from the window, which stays open until the run has
    // ended.
    if (running_ && watched == window_ && event->type() == QEvent::Close) {
        cancelled_ = true;
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zelmar::reports
