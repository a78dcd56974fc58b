#include "data/ReadAside.h"

namespace zelmar {

ReadAside::ReadAside(const Connection& like, Work work) : work_(std::move(work))
{
    thread_ = std::thread([this, database = like.databaseName(), user = like.userName(), password = like.password()] {
        run(database, user, password);
    });
}

ReadAside::~ReadAside()
{
    if (thread_.joinable()) {
        while (!finished()) {
            cancel();
            std::this_thread::yield();
        }
        thread_.join();
    }
}

void ReadAside::run(const QString& database, const QString& user, const QString& password)
{
    try {
        Connection connection;
        connection.setDatabaseName(database);
        connection.setUserName(user);
        connection.setPassword(password);
        connection.open();
        {
            const std::lock_guard lock(attachmentLock_);
            canceller_ = connection.canceller();
        }
        // What the attachment ran is over before it may go: no cancel reaches a closed handle.
        struct Detach {
            ReadAside& read;
            ~Detach()
            {
                const std::lock_guard lock(read.attachmentLock_);
                read.canceller_ = StatementCanceller();
            }
        } const detach{*this};
        if (!cancelled())
            work_(connection);
    } catch (...) {
        error_ = std::current_exception();
    }
    finished_.store(true);
}

void ReadAside::cancel()
{
    cancelled_.store(true);
    const std::lock_guard lock(attachmentLock_);
    canceller_.cancel();
}

void ReadAside::wait()
{
    if (thread_.joinable())
        thread_.join();
    if (error_ && !cancelled())
        std::rethrow_exception(error_);
}

} // namespace zelmar
