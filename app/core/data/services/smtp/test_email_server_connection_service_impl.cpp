/*
 * Sends the test e-mail for settings that are not saved yet. The sender is the model's login name,
 * the recipients come from the model, and the subject carries the time from the injected clock.
 * The server is built from the same model rather than from stored settings. Any error from the
 * send service reaches the caller through the awaited task.
 */
#include "test_email_server_connection_service_impl.h"

#include "email_html.h"
#include "email_notifier.h"

TestEmailServerConnectionServiceImpl::TestEmailServerConnectionServiceImpl(
    std::shared_ptr<SendEmailService> sendEmail, std::shared_ptr<CreateSmtpServer> createSmtpServer,
    std::shared_ptr<Clock> clock)
    : m_sendEmail(std::move(sendEmail)), m_createSmtpServer(std::move(createSmtpServer)), m_clock(std::move(clock))
{
}

QCoro::Task<> TestEmailServerConnectionServiceImpl::call(EmailServerModel model)
{
    EmailMessage message;
    message.fromAddress = model.username;
    message.fromName = QString::fromLatin1(EmailNotifier::senderName);
    message.recipients = model.recipients;
    message.subject = QStringLiteral("Teste de conexão do UPS ")
        + m_clock->now().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    message.text = QStringLiteral("This is the plain text.\nThis is line 2 of the text part.");
    message.html = buildEmailHtml(
        QStringLiteral("Teste realizado com sucesso, agora o UPS poderá enviar alertas através de e-mails."),
        QStringLiteral("Teste de conexão"));
    co_await m_sendEmail->call(std::move(message), m_createSmtpServer->fromModel(model));
}
