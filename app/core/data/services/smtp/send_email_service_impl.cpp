/*
 * Sends one e-mail. It uses the given server, or reads the stored settings when none is given. The
 * SMTP session runs on a worker and is awaited. Every failure is logged and rethrown as one of the
 * EmailException types, and raise picks the type from the failure kind.
 */
#include "send_email_service_impl.h"

#include "email_exception.h"
#include "smtp_client.h"

#include "core/platform/log_categories.h"
#include "core/platform/worker.h"

namespace {

// Converts each failure kind into its user-facing exception. other, and any value outside the
// listed cases, ends in the generic internal error.
[[noreturn]] void raise(SmtpFailureKind kind)
{
    switch (kind) {
    case SmtpFailureKind::connection: throw EmailServerConnectionError();
    case SmtpFailureKind::authentication: throw EmailAuthenticationError();
    case SmtpFailureKind::tls: throw SecurityProtocolError();
    case SmtpFailureKind::validation: throw InvalidRecipientsError();
    case SmtpFailureKind::communication: throw InternalEmailServerError::communication();
    case SmtpFailureKind::other: break;
    }
    throw InternalEmailServerError::other();
}

} // namespace

SendEmailServiceImpl::SendEmailServiceImpl(std::shared_ptr<CreateSmtpServer> createSmtpServer,
                                           std::shared_ptr<Clock> clock)
    : m_createSmtpServer(std::move(createSmtpServer)), m_clock(std::move(clock))
{
}

QCoro::Task<> SendEmailServiceImpl::call(EmailMessage message, std::optional<SmtpServer> server)
{
    // Settings that are missing or unreadable are logged and turned into the generic internal
    // error.
    if (!server) {
        try {
            server = co_await m_createSmtpServer->call();
        } catch (const std::exception &error) {
            qCWarning(lcNotify) << "E-mail settings unusable:" << error.what();
            throw InternalEmailServerError::other();
        }
    }
    // The date is taken on the calling thread before the session moves to the worker.
    const QDateTime date = m_clock->now();
    std::optional<SmtpFailureKind> failure;
    try {
        // The lambda captures copies of the server and the message, so the worker thread does not
        // touch the coroutine's locals.
        auto session = onWorker([server = *server, message = std::move(message), date] {
            SmtpClient::send(server, message, date);
        });
        co_await session;
    } catch (const SmtpFailure &error) {
        qCWarning(lcNotify) << "E-mail not sent:" << error.what();
        failure = error.kind();
    } catch (const std::exception &error) {
        qCWarning(lcNotify) << "E-mail not sent:" << error.what();
        failure = SmtpFailureKind::other;
    }
    // The failure kind is raised outside the catch blocks, after the session has finished.
    if (failure) {
        raise(*failure);
    }
}
