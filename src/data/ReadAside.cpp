#include "data/ReadAside.h"

#include "core/ZelmarError.h"

namespace zelmar {

namespace {
// How long a statement is given to stop on request before its attachment is ended.
constexpr std::chrono::milliseconds kStopRequestGrace{2000};
} // namespace

ReadAside::ReadAside(const Connection& like, Work work)
    : work_(std::move(work)), database_(like.databaseName()), user_(like.userName()), password_(like.password())
{
    thread_ = std::thread([this] { run(); });
}

ReadAside::~ReadAside()
{
    if (!finished())
        cancel();
    if (thread_.joinable())
        thread_.join();
    if (stopper_.joinable())
        stopper_.join();
}

void ReadAside::run()
{
    try {
        Connection connection;
        connection.setDatabaseName(database_);
        connection.setUserName(user_);
        connection.setPassword(password_);
        // An attachment ended on cancel must not come back to repeat the read.
        connection.stayClosedOnceSet(cancelled_);
        connection.open();
        const qint64 attachmentId =
            connection.scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
        {
            const std::lock_guard lock(attachmentLock_);
            canceller_ = connection.canceller();
            attachmentId_ = attachmentId;
        }
        // What the attachment ran is over before it may go: no cancel reaches a closed handle.
        struct Detach {
            ReadAside& read;
            ~Detach()
            {
                const std::lock_guard lock(read.attachmentLock_);
                read.canceller_ = StatementCanceller();
                read.attachmentId_ = 0;
            }
        } const detach{*this};
        if (!cancelled())
            work_(connection);
    } catch (...) {
        error_ = std::current_exception();
    }
    {
        const std::lock_guard lock(endLock_);
        finished_.store(true);
    }
    ended_.notify_all();
}

void ReadAside::cancel()
{
    if (cancelled_.exchange(true))
        return;
    stopper_ = std::thread([this] { stop(); });
}

void ReadAside::stop()
{
    {
        const std::lock_guard lock(attachmentLock_);
        canceller_.cancel();
    }
    if (!waitForEnd(kStopRequestGrace))
        endAttachment();
}

bool ReadAside::waitForEnd(std::chrono::milliseconds limit)
{
    std::unique_lock lock(endLock_);
    return ended_.wait_for(lock, limit, [this] { return finished(); });
}

// Through an attachment of its own: the work's may be the one whose requests the server leaves unread.
void ReadAside::endAttachment()
{
    qint64 attachmentId = 0;
    {
        const std::lock_guard lock(attachmentLock_);
        attachmentId = attachmentId_;
    }
    // None yet: the work sees the cancel before it starts.
    if (attachmentId == 0)
        return;
    try {
        Connection ender;
        ender.setDatabaseName(database_);
        ender.setUserName(user_);
        ender.setPassword(password_);
        ender.open();
        ender.execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"),
                      {{QStringLiteral("ID"), attachmentId}});
    } catch (const ZelmarError&) {
        // The server cannot be reached: the attachment is let go on this side, which ends the wait for it.
        const std::lock_guard lock(attachmentLock_);
        canceller_.abort();
    }
}

void ReadAside::wait()
{
    if (thread_.joinable())
        thread_.join();
    if (error_ && !cancelled())
        std::rethrow_exception(error_);
}

} // namespace zelmar
