#pragma once

#include "data/Connection.h"

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace zelmar {

// A read on an attachment of its own to the same database, on a thread of its own: the thread that started it
// keeps answering the operator while the server works (a grouped sum over the ledger can take seconds), and
// can stop the statement under way. The work sees only its own connection.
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
    // Stops the statement under way; the work's later statements are stopped by calling it again (the window
    // does so until the work has ended).
    void cancel();
    bool cancelled() const { return cancelled_.load(); }
    // Waits for the end and throws what the work threw, unless it was cancelled.
    void wait();

private:
    void run(const QString& database, const QString& user, const QString& password);

    Work work_;
    std::mutex attachmentLock_;
    StatementCanceller canceller_; // of the work's attachment while it lasts
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
    std::exception_ptr error_;
    std::thread thread_;
};

} // namespace zelmar
