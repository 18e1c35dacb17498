/*
 * Reads the stored e-mail settings JSON and turns it into an SmtpServer, adding the CA file given
 * at construction.
 */
#include "create_smtp_server.h"

#include "core/data/services/local_storage/local_storage.h"
#include "core/models/errors.h"

CreateSmtpServer::CreateSmtpServer(std::shared_ptr<LocalStorage> secureStorage, std::optional<QString> caFile)
    : m_storage(std::move(secureStorage)), m_caFile(std::move(caFile))
{
}

QCoro::Task<SmtpServer> CreateSmtpServer::call()
{
    const std::optional<QString> text = co_await m_storage->get<QString>(QString::fromLatin1(EmailServerModel::storageKey));
    // No stored text means nothing is configured. This is reported as a StateError.
    if (!text) {
        throw StateError(QStringLiteral("No e-mail server is configured"));
    }
    // Text that is not a JSON object throws InvalidArgumentError from fromLocalStorage.
    co_return fromModel(EmailServerModel::fromLocalStorage(*text));
}

// Copies the connection fields one to one. The recipients are not part of the server, and the CA
// file comes from the constructor.
SmtpServer CreateSmtpServer::fromModel(const EmailServerModel &model) const
{
    SmtpServer server;
    server.host = model.server;
    server.port = model.port;
    server.ssl = model.ssl;
    server.username = model.username;
    server.password = model.password;
    server.caFile = m_caFile;
    return server;
}
