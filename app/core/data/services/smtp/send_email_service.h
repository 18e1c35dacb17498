#pragma once

#include "smtp_server.h"

#include <QCoroTask>

#include <optional>

/** Sends one e-mail; fails with one of the EmailException errors. */
class SendEmailService
{
public:
    virtual ~SendEmailService() = default;

    /** Without `server`, the stored settings are read afresh. */
    [[nodiscard]] virtual QCoro::Task<> call(EmailMessage message, std::optional<SmtpServer> server = std::nullopt) = 0;
};
