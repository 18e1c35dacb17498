/*
 * Keeps the sender address and recipients from the protected store current. They are loaded once
 * at construction and then updated through onUpdate whenever the key is written. send builds the
 * HTML e-mail from an event and hands it to SendEmailService. m_updated keeps a slow initial read
 * from overwriting a newer write.
 */
#include "email_notifier.h"

#include "email_exception.h"
#include "email_html.h"
#include "email_server_model.h"

#include "core/data/services/local_storage/local_storage.h"
#include "core/platform/log_categories.h"

#include <QPointer>

EmailNotifier::EmailNotifier(std::shared_ptr<LocalStorage> secureStorage, std::shared_ptr<SendEmailService> sendEmail,
                             QObject *parent)
    : QObject(parent)
    , IStorageObserver({QString::fromLatin1(EmailServerModel::storageKey)})
    , m_storage(std::move(secureStorage))
    , m_sendEmail(std::move(sendEmail))
{
    // Registered before load, so a write that lands during the initial read reaches onUpdate and
    // sets m_updated.
    m_storage->addObserver(this);
    load();
}

EmailNotifier::~EmailNotifier()
{
    m_storage->removeObserver(this);
}

QCoro::Task<> EmailNotifier::load()
{
    QPointer<EmailNotifier> self(this);
    std::optional<QString> text;
    try {
        // A failed read is only logged. text stays none, and the fields stay empty.
        text = co_await m_storage->get<QString>(QString::fromLatin1(EmailServerModel::storageKey));
    } catch (const std::exception &error) {
        qCWarning(lcNotify) << "E-mail settings could not be read:" << error.what();
    }
    // A write that arrived meanwhile is newer than what was read.
    if (self && text && !m_updated) {
        apply(*text);
    }
}

void EmailNotifier::onUpdate(const QString &key, const QVariant &value)
{
    if (key != QLatin1String(EmailServerModel::storageKey)) {
        return;
    }
    // Set even when the key was removed, so a late initial read cannot bring back the old
    // settings.
    m_updated = true;
    // An invalid value means the key was removed, so sending is disabled until new settings
    // arrive.
    if (!value.isValid()) {
        m_userEmail.reset();
        m_recipients.clear();
        return;
    }
    apply(value.toString());
}

// Stored text that cannot be parsed is logged and leaves the previous address and recipients in
// place.
void EmailNotifier::apply(const QString &text)
{
    try {
        const EmailServerModel model = EmailServerModel::fromLocalStorage(text);
        m_userEmail = model.username;
        m_recipients = model.recipients;
    } catch (const std::exception &error) {
        qCWarning(lcNotify) << "Stored e-mail settings are not readable:" << error.what();
    }
}

QCoro::Task<> EmailNotifier::send(Event event)
{
    // Without a sender address no e-mail can be sent. The caller gets the generic internal error.
    if (!m_userEmail) {
        qCWarning(lcNotify) << "E-mail alert dropped: no e-mail server is configured";
        throw InternalEmailServerError::other();
    }
    EmailMessage message;
    message.fromAddress = *m_userEmail;
    message.fromName = QString::fromLatin1(senderName);
    message.recipients = m_recipients;
    message.subject = QString::fromLatin1(subject);
    message.html = buildEmailHtml(event.notificationMessage(), event.title());
    // Errors from the send service reach the caller unchanged.
    co_await m_sendEmail->call(std::move(message));
}
