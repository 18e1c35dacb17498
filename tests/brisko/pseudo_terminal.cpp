/*
 * Wraps one pseudo-terminal master descriptor for tests. The constructor opens and unlocks it and
 * records the slave path; send, receive, pending and slaveClosed all act on the master; hangUp or
 * destruction closes it. hangUp sets the descriptor to -1, so destruction after a hangUp does not
 * close it twice.
 */
#include "pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace {

// Long enough never to cut off a slow but working test machine; it only bounds a test that is already failing.
constexpr int patienceMs = 5000;

} // namespace

PseudoTerminal::PseudoTerminal()
{
    // O_NOCTTY keeps the master from becoming the test's controlling terminal, and O_CLOEXEC keeps
    // it out of child processes.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master == -1 || ::grantpt(m_master) == -1 || ::unlockpt(m_master) == -1) {
        // errno is saved first, because close could overwrite it before the exception is built.
        const int error = errno;
        if (m_master != -1) {
            ::close(m_master);
        }
        throw std::system_error(error, std::generic_category(), "pseudo-terminal");
    }
    char name[128] = {};
    // A throwing constructor runs no destructor, so the master is closed here by hand.
    if (::ptsname_r(m_master, name, sizeof(name)) != 0) {
        ::close(m_master);
        throw std::runtime_error("ptsname_r failed");
    }
    m_slavePath = name;
}

PseudoTerminal::~PseudoTerminal()
{
    hangUp();
}

void PseudoTerminal::send(std::string_view bytes) const
{
    while (!bytes.empty()) {
        // write may accept fewer bytes than asked. The loop drops what went out and retries, and
        // also retries when interrupted by a signal.
        const ssize_t sent = ::write(m_master, bytes.data(), bytes.size());
        if (sent < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "write to the pseudo-terminal");
        }
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
}

std::string PseudoTerminal::receive(size_t count) const
{
    std::string received;
    while (received.size() < count) {
        pollfd entry{m_master, POLLIN, 0};
        // Gives up after patienceMs without data, on a poll error, or when poll reports only other
        // events such as a hangup. Whatever arrived so far is returned.
        if (::poll(&entry, 1, patienceMs) <= 0 || (entry.revents & POLLIN) == 0) {
            break;
        }
        char chunk[256];
        // Reads no more than is still missing, so bytes past count stay queued for a later call.
        const ssize_t got = ::read(m_master, chunk, std::min(sizeof(chunk), count - received.size()));
        if (got <= 0) {
            break;
        }
        received.append(chunk, static_cast<size_t>(got));
    }
    return received;
}

std::string PseudoTerminal::pending() const
{
    std::string received;
    for (;;) {
        pollfd entry{m_master, POLLIN, 0};
        // A zero timeout makes poll return at once, so only what is already queued is drained.
        if (::poll(&entry, 1, 0) <= 0 || (entry.revents & POLLIN) == 0) {
            return received;
        }
        char chunk[256];
        const ssize_t got = ::read(m_master, chunk, sizeof(chunk));
        if (got <= 0) {
            return received;
        }
        received.append(chunk, static_cast<size_t>(got));
    }
}

bool PseudoTerminal::slaveClosed() const
{
    pollfd entry{m_master, POLLIN, 0};
    // poll reports POLLHUP whether or not it was asked for, so asking for POLLIN is enough to see
    // it.
    return ::poll(&entry, 1, 0) > 0 && (entry.revents & POLLHUP) != 0;
}

void PseudoTerminal::hangUp()
{
    if (m_master != -1) {
        ::close(m_master);
        m_master = -1;
    }
}
