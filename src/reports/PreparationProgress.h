#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>

class QDialog;
class QProgressBar;

namespace zelmar::reports {

// Told after row n (from 1) of count while a report prepares its rows, and (0, 0) while the preparation waits
// for other workstations; false stops the preparation.
using RowProgress = std::function<bool(int recordNumber, int recordCount)>;

// A long preparation in a report window: the progress bar follows the rows (and runs without a value while the
// preparation waits), the window repaints and answers the operator, and while it lasts the window's close
// button, Esc and the window frame cancel the run instead of closing the window.
class PreparationProgress : public QObject {
    Q_OBJECT
public:
    PreparationProgress(QDialog* window, QProgressBar* bar);
    ~PreparationProgress() override;

    // The close button's handler: cancels a run under way, otherwise closes the window.
    void closeOrCancel();

    // Marks a run under way; its progress(), false once the operator cancelled.
    RowProgress start();
    void finish();
    bool cancelled() const { return cancelled_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool step(int recordNumber, int recordCount);
    void showWaiting(bool waiting);

    QPointer<QDialog> window_;
    QPointer<QProgressBar> bar_;
    QElapsedTimer sinceEvents_;
    bool running_ = false;
    bool cancelled_ = false;
};

// Marks a run of `progress` for the scope.
class PreparationRun {
public:
    explicit PreparationRun(PreparationProgress& progress) : progress_(progress), rows_(progress.start()) {}
    ~PreparationRun() { progress_.finish(); }
    PreparationRun(const PreparationRun&) = delete;
    PreparationRun& operator=(const PreparationRun&) = delete;
    const RowProgress& rows() const { return rows_; }

private:
    PreparationProgress& progress_;
    RowProgress rows_;
};

} // namespace zelmar::reports
