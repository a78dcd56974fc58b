#pragma once

#include <QObject>

class QSocketNotifier;

namespace zelmar {

// SIGTERM (the desktop's logout, `kill`) and SIGINT (Ctrl+C) end the program cleanly instead of at once. The
// handler only notes the request and writes a byte to a socket pair; the event loop reads it and ends every
// event loop, modal windows' too (QCoreApplication::exit), so the program unwinds and closes its connection.
// Work that runs without going back to the event loop (a list posted line by line, a tool's long command) asks
// `requested()` between its steps and stops there, after its current step committed or rolled back.
//
// The database client library installs its own handlers for both signals when it makes its first attachment:
// they end every attachment at once, so a posting under way fails and the program carries on without its
// database. `reclaim()` puts ours back; the connection calls it after every attachment it makes.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers for the process; one instance at a time.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Whether a signal came since the handlers were installed.
    static bool requested();
    // Installs the handlers again while an instance lives; nothing otherwise.
    static void reclaim();

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace zelmar
