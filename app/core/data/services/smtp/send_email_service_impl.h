#pragma once

#include "create_smtp_server.h"
#include "send_email_service.h"

#include "core/platform/clock.h"

#include <memory>

/** Runs the blocking SMTP session on a worker and turns its failure into the user's e-mail error. */
class SendEmailServiceImpl final : public SendEmailService
{
public:
    SendEmailServiceImpl(std::shared_ptr<CreateSmtpServer> createSmtpServer, std::shared_ptr<Clock> clock);

    [[nodiscard]] QCoro::Task<> call(EmailMessage message, std::optional<SmtpServer> server = std::nullopt) override;

private:
    std::shared_ptr<CreateSmtpServer> m_createSmtpServer;
    std::shared_ptr<Clock> m_clock;
};
