#pragma once

#include "data/Connection.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace zelmar {

// A read on an attachment of its own to the same database, on a thread of its own: the thread that started it
// keeps answering the operator while the server works (a grouped sum over the ledger can take seconds), and
// can stop the read. The work sees only its own connection.
class ReadAside {
public:
    using Work = std::function<void(Connection&)>;

    // Starts the work at once, on an attachment made like `like`'s (database, user, password).
    ReadAside(const Connection& like, Work work);
    // Stops the work if it still runs, and waits for its end.
    ~ReadAside();
    ReadAside(const ReadAside&) = delete;
    ReadAside& operator=(const ReadAside&) = delete;

    bool finished() const { return finished_.load(); }
    // Stops the work, from the thread that started it, and returns at once. The statement under way is asked
    // to stop; a busy server may leave that request unread, so when the work has not ended shortly after, its
    // attachment is ended from the server's side, which stops any statement, and is not made again.
    // Calling it again does nothing more.
    void cancel();
    bool cancelled() const { return cancelled_.load(); }
    // Waits for the end and throws what the work threw, unless it was cancelled.
    void wait();

private:
    void run();
    void stop(); // on a thread of its own once cancelled
    bool waitForEnd(std::chrono::milliseconds limit);
    void endAttachment();

    Work work_;
    QString database_;
    QString user_;
    QString password_;
    std::mutex attachmentLock_;
    StatementCanceller canceller_; // of the work's attachment while it lasts
    qint64 attachmentId_ = 0;      // the server's number of that attachment; 0: none
    std::atomic<bool> cancelled_{false};
    std::mutex endLock_;
    std::condition_variable ended_;
    std::atomic<bool> finished_{false};
    std::exception_ptr error_;
    std::thread thread_;
    std::thread stopper_;
};

} // namespace zelmar
