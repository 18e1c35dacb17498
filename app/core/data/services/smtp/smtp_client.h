#pragma once

#include "smtp_server.h"

#include <QByteArray>
#include <QDateTime>

#include <stdexcept>

/** How an SMTP session failed, in the order the e-mail errors are picked. */
enum class SmtpFailureKind { connection, authentication, tls, validation, communication, other };

/** A failed session; `what()` is a diagnostic for the log and never holds credentials. */
class SmtpFailure : public std::runtime_error
{
public:
    SmtpFailure(SmtpFailureKind kind, const std::string &detail) : std::runtime_error(detail), m_kind(kind) {}
    [[nodiscard]] SmtpFailureKind kind() const { return m_kind; }

private:
    SmtpFailureKind m_kind;
};

/**
 * One SMTP session per message over libcurl. Blocking: run it on a worker. Implicit TLS when `ssl`, otherwise
 * STARTTLS is required before AUTH, and the server's certificate is always verified.
 */
namespace SmtpClient {

/** Sends `message`; throws SmtpFailure. Addresses are checked before any connection is made. */
void send(const SmtpServer &server, const EmailMessage &message, const QDateTime &date);

/** The RFC 5322 message text with CRLF line ends. */
[[nodiscard]] QByteArray buildMessage(const EmailMessage &message, const QDateTime &date);

/** A plain address (local@domain) with nothing that could end a header or an SMTP command. */
[[nodiscard]] bool isValidAddress(const QString &address);

} // namespace SmtpClient
