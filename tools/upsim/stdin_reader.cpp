/*
 * Watches standard input with a socket notifier and emits each complete scenario line; LineInput
 * splits the bytes and drops overlong lines. At end of input any unterminated last line is still
 * emitted and the notifier is removed.
 */
#include "stdin_reader.h"

#include "upsim_log.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace upsim {

StdinReader::StdinReader(QObject *parent)
    : QObject(parent)
{
    // F_GETFD fails when descriptor 0 is closed; then no notifier is made and no line is ever
    // emitted.
    if (::fcntl(STDIN_FILENO, F_GETFD) < 0) {
        return; // no standard input at all
    }
    m_notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StdinReader::readAvailable);
}

void StdinReader::readAvailable()
{
    char buffer[4096];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // Interrupted reads, and non-blocking reads with nothing to read, are left for the next
    // activation.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;
    }
    if (n <= 0) {
        // End of input: watching on would wake us forever, since an ended stream stays readable.
        const QString last = m_input.finish();
        stop();
        if (!last.isEmpty()) {
            emit lineReceived(last);
        }
        return;
    }
    const int droppedBefore = m_input.dropped();
    const QList<QString> lines = m_input.feed(QByteArray(buffer, n));
    if (m_input.dropped() != droppedBefore) {
        qCWarning(lcUpsim) << "standard input: an overlong line was dropped";
    }
    for (const QString &line : lines) {
        emit lineReceived(line);
    }
}

void StdinReader::stop()
{
    if (m_notifier) {
        m_notifier->setEnabled(false);
        // Deleted later rather than at once, since this can run inside the notifier's own
        // activated signal.
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
}

} // namespace upsim
