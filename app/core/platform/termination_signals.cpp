/*
 * On Unix, the SIGTERM and SIGINT handlers write one byte into a socket pair whose other end a
 * QSocketNotifier watches. terminationRequested is therefore emitted from the event loop and never
 * from inside the signal handler. On Windows, a console control handler posts the same signal to
 * the object through a queued call. The destructors remove the handlers.
 */
#include "termination_signals.h"

#include "log_categories.h"

#include <QCoreApplication>

#if defined(Q_OS_UNIX)
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: wake the event loop through the pipe.
    [[maybe_unused]] const auto written = ::write(g_pipe[0], &byte, 1);
}
} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // If the pair cannot be created, no handler is installed and both signals keep their default
    // action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0) {
        qCWarning(lcPlatform) << "cannot watch termination signals";
        return;
    }
    auto *notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // Each activation reads back one byte written by onSignal().
        [[maybe_unused]] const auto read = ::read(g_pipe[1], &byte, 1);
        qCInfo(lcApp) << "termination requested";
        emit terminationRequested();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls that the signal interrupted resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

#elif defined(Q_OS_WIN)
#include <QMetaObject>
#include <QPointer>

#include <windows.h>

namespace {
QPointer<TerminationSignals> g_instance;

BOOL WINAPI onConsoleEvent(DWORD)
{
    // Windows calls this handler on a thread of its own, so the signal is queued to the object's
    // thread. Returning TRUE marks the console event as handled.
    if (g_instance) {
        QMetaObject::invokeMethod(g_instance.data(), &TerminationSignals::terminationRequested, Qt::QueuedConnection);
    }
    return TRUE;
}
} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    g_instance = this;
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

TerminationSignals::~TerminationSignals()
{
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
}
#endif
