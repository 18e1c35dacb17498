#pragma once

#include "core/data/services/local_storage/i_storage_observer.h"
#include "core/data/services/notifiers/notification_config_model.h"
#include "core/data/services/notifiers/notification_type.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class LocalStorage;

/** An ordered map from channel to its shared record; insertion order is kept (it decides the channel order). */
using NotificationConfigMap = std::vector<std::pair<NotificationType, SharedNotificationConfig>>;

/** Told of every change of a channel's configuration; receives the entries that are enabled. */
class NotificationConfigurationObserver
{
public:
    virtual ~NotificationConfigurationObserver() = default;
    virtual void onUpdate(const NotificationConfigMap &enabled) = 0;
};

/**
 * One channel's alert settings, followed live in its store. Holds the `app` entry (always enabled) beside the
 * channel's own, so that the first report of any configuration brings the application channel in.
 */
class NotificationConfiguration : public IStorageObserver
{
public:
    ~NotificationConfiguration() override;

    NotificationConfiguration(const NotificationConfiguration &) = delete;
    NotificationConfiguration &operator=(const NotificationConfiguration &) = delete;

    [[nodiscard]] NotificationType channel() const { return m_channel; }
    /** The channel's own record (shared with the mediator once reported). */
    [[nodiscard]] SharedNotificationConfig channelConfig() const { return m_channelConfig; }
    [[nodiscard]] const NotificationConfigMap &configs() const { return m_configs; }

    void addObserver(NotificationConfigurationObserver *observer);
    void removeObserver(NotificationConfigurationObserver *observer);

    /** Inserts or replaces each entry, keeping the position of a replaced key. */
    void addConfigs(const NotificationConfigMap &entries);
    /** Tells every observer, in registration order, of the entries that are enabled. */
    void notifyObservers();
    /** The entries that are enabled now, in map order. */
    [[nodiscard]] NotificationConfigMap enabledConfigs() const;

    void onUpdate(const QString &key, const QVariant &value) override;

    /** Whether the first read of the store has been applied. */
    [[nodiscard]] bool isInitialized() const { return m_initialized; }

protected:
    /** `listKey` none: the channel forwards every event type. Starts reading the store without waiting. */
    NotificationConfiguration(std::shared_ptr<LocalStorage> storage, NotificationType channel, QString enabledKey,
                              std::optional<QString> listKey);

private:
    QCoro::Task<> initialize();

    std::shared_ptr<LocalStorage> m_storage;
    NotificationType m_channel;
    QString m_enabledKey;
    std::optional<QString> m_listKey;
    NotificationConfigMap m_configs;
    SharedNotificationConfig m_channelConfig;
    std::vector<NotificationConfigurationObserver *> m_observers;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_initialized = false;
};

/** E-mail alerts: "email_alerts_enabled_key" and the selection "email_selected_fields" in the plain store. */
class EmailNotifierConfiguration final : public NotificationConfiguration
{
public:
    explicit EmailNotifierConfiguration(std::shared_ptr<LocalStorage> storage);
};

/** Telegram alerts: "is_telegram_enabled_key" and the selection "telegram_selected_fields" in the plain store. */
class TelegramNotifierConfiguration final : public NotificationConfiguration
{
public:
    explicit TelegramNotifierConfiguration(std::shared_ptr<LocalStorage> storage);
};

/** Sentrex forwards every event type; only "is_sentrex_enabled_key", kept in the protected store. */
class SentrexNotificationConfiguration final : public NotificationConfiguration
{
public:
    /** `secureStorage` is the protected store (SecureStorage). */
    explicit SentrexNotificationConfiguration(std::shared_ptr<LocalStorage> secureStorage);
};

/** Every event type except the two readings the application channel never shows. */
[[nodiscard]] QList<EventType> appChannelEventTypes();
