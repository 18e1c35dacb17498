/*
 * Declares the e-mail notifier, a notifier that also observes the e-mail server key in the
 * protected store. It holds the store and the send service it uses, the sender and recipients last
 * applied, and a flag that tells the startup read whether a newer write has already arrived.
 */
#pragma once

#include "send_email_service.h"

#include "core/data/services/local_storage/i_storage_observer.h"
#include "core/data/services/notifiers/i_notifier.h"

#include <QObject>

#include <memory>
#include <optional>

class LocalStorage;

/** Sends each event as an HTML e-mail from the configured SMTP user to the configured recipients. */
class EmailNotifier final : public QObject, public INotifier, public IStorageObserver
{
    Q_OBJECT

public:
    /* Latin-1 constants, converted with fromLatin1 when each message is built. */
    static constexpr auto subject = "Evento do UPS";
    static constexpr auto senderName = "Zorvantel";

    EmailNotifier(std::shared_ptr<LocalStorage> secureStorage, std::shared_ptr<SendEmailService> sendEmail,
                  QObject *parent = nullptr);
    ~EmailNotifier() override;

    [[nodiscard]] NotificationType type() const override { return NotificationType::email; }
    [[nodiscard]] QCoro::Task<> send(Event event) override;
    void onUpdate(const QString &key, const QVariant &value) override;

    [[nodiscard]] const std::optional<QString> &userEmail() const { return m_userEmail; }
    [[nodiscard]] const QStringList &recipients() const { return m_recipients; }

private:
    QCoro::Task<> load();
    void apply(const QString &text);

    std::shared_ptr<LocalStorage> m_storage;
    std::shared_ptr<SendEmailService> m_sendEmail;
    /* None until readable settings have been applied, and reset when the key is removed. send
       refuses to work while this is none. */
    std::optional<QString> m_userEmail;
    QStringList m_recipients;
    /* Set by the first onUpdate for the key. After that, load discards whatever it read. */
    bool m_updated = false;
};
