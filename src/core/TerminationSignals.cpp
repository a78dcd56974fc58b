/*
 * Turns SIGTERM and SIGINT into an orderly exit: the handler sets a flag and writes one byte, and
 * a notifier on the other socket runs readSignal inside the event loop, where Qt may be called.
 * The flag, the socket pair and `installed` belong to the process, so one instance owns them from
 * constructor to destructor. The pair must exist before the handlers go in and outlast them.
 */
#include "core/TerminationSignals.h"

#include "core/ZelmarError.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zelmar {

namespace {

// What the handler may touch: a flag and the writing end of the socket pair.
volatile std::sig_atomic_t signalled = 0;
int sockets[2] = {-1, -1}; // [0] written by the handler, [1] read by the event loop
bool installed = false;

void onSignal(int)
{
    signalled = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(sockets[0], &byte, 1); // a full pair already says it
}

void installHandlers()
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // System calls that can be restarted resume after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT})
        sigaction(signal, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (installed)
        throw ZelmarError(QStringLiteral("The termination signals are handled once per process"));
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        throw ZelmarError(QStringLiteral("No socket pair for the termination signals"));
    ::fcntl(sockets[0], F_SETFL, O_NONBLOCK);
    signalled = 0;
    notifier_ = new QSocketNotifier(sockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    installed = true;
    installHandlers();
}

TerminationSignals::~TerminationSignals()
{
    // Default handling comes back before the sockets close; a handler run after that would write
    // to a descriptor that is closed or already reused.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (const int signal : {SIGTERM, SIGINT})
        sigaction(signal, &action, nullptr);
    installed = false;
    delete notifier_;
    ::close(sockets[0]);
    ::close(sockets[1]);
    sockets[0] = sockets[1] = -1;
}

bool TerminationSignals::requested() { return signalled != 0; }

void TerminationSignals::reclaim()
{
    if (installed)
        installHandlers();
}

void TerminationSignals::readSignal()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(sockets[1], &byte, 1);
    QCoreApplication::exit(0);
}

} // namespace zelmar
