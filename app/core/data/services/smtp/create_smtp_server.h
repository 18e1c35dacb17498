#pragma once

#include "email_server_model.h"
#include "smtp_server.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class LocalStorage;

/** Turns the stored e-mail settings into what the SMTP client needs. Certificates are always checked. */
class CreateSmtpServer
{
public:
    /** `caFile` replaces the system's trusted CAs (tests against a local server only). */
    explicit CreateSmtpServer(std::shared_ptr<LocalStorage> secureStorage, std::optional<QString> caFile = std::nullopt);

    /** Reads "email_server_key"; throws when nothing usable is stored. */
    [[nodiscard]] QCoro::Task<SmtpServer> call();
    [[nodiscard]] SmtpServer fromModel(const EmailServerModel &model) const;

private:
    std::shared_ptr<LocalStorage> m_storage;
    std::optional<QString> m_caFile;
};
