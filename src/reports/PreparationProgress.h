#pragma once

#include "reports/definitions/RowProgress.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <optional>

class QDialog;
class QProgressBar;

namespace zelmar {
class Connection;
}

namespace zelmar::reports {

// A long preparation in a report window: the progress bar follows the rows, the window repaints and answers
// the operator, and while it lasts the window's close button, Esc and the window frame cancel the run instead
// of closing the window.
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

    // A whole run whose rows come from `read` on an attachment of their own, off the window's thread: while
    // the database works the bar runs busy, then it follows the rows; the window answers the operator
    // throughout, and cancelling stops the statement under way. nullopt when cancelled.
    template <typename Rows>
    std::optional<Rows> readAside(Connection& connection,
                                  const std::function<std::optional<Rows>(Connection&, const RowProgress&)>& read)
    {
        std::optional<Rows> rows;
        runAside(connection, [&](Connection& aside, const RowProgress& progress) { rows = read(aside, progress); });
        if (cancelled_)
            return std::nullopt;
        return rows;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool step(int recordNumber, int recordCount);
    void runAside(Connection& connection, const std::function<void(Connection&, const RowProgress&)>& read);

    QPointer<QDialog> window_;
    QPointer<QProgressBar> bar_;
    QElapsedTimer sinceEvents_;
    bool running_ = false;
    std::atomic<bool> cancelled_{false}; // read by a run aside too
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
