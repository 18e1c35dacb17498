/*
 * Relays termination signals into the event loop through a socket pair. The handler writes the
 * signal number as one byte into one end. A QSocketNotifier on the other end reads every pending
 * byte and emits terminationRequested for each. The pair lives in a file-scope array, which is why
 * only one watcher per process can work.
 */
#include "signal_watcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace upsim {

namespace {

int g_pipe[2] = {-1, -1};

void forward(int signalNumber)
{
    // The signal number is sent as a single byte, which the reading side passes on to
    // terminationRequested.
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t ignored = ::write(g_pipe[1], &byte, 1); // async-signal-safe; a full pipe is fine
}

} // namespace

SignalWatcher::SignalWatcher(QObject *parent)
    : QObject(parent)
{
    // Both ends are non-blocking, so the handler never waits on a full buffer and the reading loop
    // stops when the buffer is empty. If the pair cannot be made, no handlers are installed and
    // the default actions stay.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
        return;
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        while (::read(g_pipe[0], &byte, 1) == 1) {
            emit terminationRequested(byte);
        }
    });
    struct sigaction action {};
    action.sa_handler = forward;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by these signals restart instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}

SignalWatcher::~SignalWatcher()
{
    // Default actions come back before the pair is closed, so a late signal no longer writes into
    // a closed descriptor.
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        ::signal(signalNumber, SIG_DFL);
    }
    delete m_notifier;
    m_notifier = nullptr;
    for (int &fd : g_pipe) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

} // namespace upsim
