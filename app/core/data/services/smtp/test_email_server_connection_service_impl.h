#pragma once

#include "create_smtp_server.h"
#include "email_server_model.h"
#include "send_email_service.h"

#include "core/platform/clock.h"

#include <memory>

/** Sends the test e-mail with settings the user has typed but not saved yet. */
class TestEmailServerConnectionServiceImpl
{
public:
    TestEmailServerConnectionServiceImpl(std::shared_ptr<SendEmailService> sendEmail,
                                         std::shared_ptr<CreateSmtpServer> createSmtpServer,
                                         std::shared_ptr<Clock> clock);

    [[nodiscard]] QCoro::Task<> call(EmailServerModel model);

private:
    std::shared_ptr<SendEmailService> m_sendEmail;
    std::shared_ptr<CreateSmtpServer> m_createSmtpServer;
    std::shared_ptr<Clock> m_clock;
};
