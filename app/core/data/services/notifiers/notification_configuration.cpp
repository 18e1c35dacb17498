/*
 * Keeps one channel's alert settings in step with a settings store and tells observers which
 * channels are enabled. The constructor adds a built-in app channel, subscribes to the store and
 * starts an asynchronous read of the enabled flag and, where there is one, the type list. When
 * that read finishes, the channel's shared record is filled and observers are told. Later store
 * changes to either key update the same record in place and notify again. A shared alive flag lets
 * a pending read stop once the object is gone.
 */
#include "notification_configuration.h"

#include "core/data/services/local_storage/local_storage.h"
#include "core/platform/log_categories.h"

#include <algorithm>

// Every event type except frequency and input voltage, in the order EventTypes::all gives them.
QList<EventType> appChannelEventTypes()
{
    QList<EventType> types;
    for (EventType type : EventTypes::all()) {
        if (type != EventType::frequency && type != EventType::inputVoltage)
            types.append(type);
    }
    return types;
}

NotificationConfiguration::NotificationConfiguration(std::shared_ptr<LocalStorage> storage, NotificationType channel,
                                                     QString enabledKey, std::optional<QString> listKey)
    : IStorageObserver(listKey ? QStringList{enabledKey, *listKey} : QStringList{enabledKey}),
      m_storage(std::move(storage)),
      m_channel(channel),
      m_enabledKey(std::move(enabledKey)),
      m_listKey(std::move(listKey)),
      m_channelConfig(std::make_shared<NotificationConfigModel>())
{
    // The app channel is enabled from the start and never read from storage, so it is listed
    // before initialize finishes.
    auto app = std::make_shared<NotificationConfigModel>();
    app->isEnabled = true;
    app->enabledEventAlerts = appChannelEventTypes();
    m_configs.emplace_back(NotificationType::app, std::move(app));
    m_storage->addObserver(this);
    // The returned task is not kept; its outcome shows only through the record, the observers and
    // the log.
    initialize();
}

NotificationConfiguration::~NotificationConfiguration()
{
    *m_alive = false;
    m_storage->removeObserver(this);
}

QCoro::Task<> NotificationConfiguration::initialize()
{
    // A copy of the shared flag, so checking it stays valid after this object is destroyed.
    const std::shared_ptr<bool> alive = m_alive;
    try {
        auto readEnabled = m_storage->get<bool>(m_enabledKey);
        const std::optional<bool> enabled = co_await readEnabled;
        if (!*alive)
            co_return;
        QList<EventType> types;
        if (m_listKey) {
            auto readList = m_storage->getList(*m_listKey);
            const std::optional<QStringList> names = co_await readList;
            if (!*alive)
                co_return;
            // A missing list reads as no types; an unknown stored name throws and is logged below,
            // leaving the record untouched.
            types = eventTypesFromNames(names.value_or(QStringList()));
        } else {
            // A channel without a list key forwards every event type.
            types = EventTypes::all();
        }
        // fromMap receives a typed list, so the names are not resolved a second time.
        const NotificationConfigModel model = NotificationConfigModel::fromMap(
            {{QStringLiteral("isEnabled"), enabled.value_or(false)},
             {QStringLiteral("enabledEventAlerts"), QVariant::fromValue(types)}});
        // Fill the shared record in place: a mediator that already holds it sees the change.
        *m_channelConfig = model;
        // Sets the channel's entry to the shared record; the pointer is the same each time.
        addConfigs({{m_channel, m_channelConfig}});
        m_initialized = true;
        notifyObservers();
    } catch (const std::exception &e) {
        // A failed read only logs, and the channel stays out of the enabled list.
        qCWarning(lcNotify) << "alert settings of" << notificationTypeName(m_channel) << "not read:" << e.what();
    }
}

void NotificationConfiguration::addObserver(NotificationConfigurationObserver *observer)
{
    // Duplicates are not checked: an observer added twice hears each update twice, and
    // removeObserver drops only one occurrence.
    m_observers.push_back(observer);
}

void NotificationConfiguration::removeObserver(NotificationConfigurationObserver *observer)
{
    const auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it != m_observers.end())
        m_observers.erase(it);
}

void NotificationConfiguration::addConfigs(const NotificationConfigMap &entries)
{
    for (const auto &[type, config] : entries) {
        // Linear search by channel type; a match has its record replaced, so the list keeps its
        // order.
        const auto it = std::find_if(m_configs.begin(), m_configs.end(), [type](const auto &e) { return e.first == type; });
        if (it == m_configs.end())
            m_configs.emplace_back(type, config);
        else
            it->second = config;
    }
}

NotificationConfigMap NotificationConfiguration::enabledConfigs() const
{
    NotificationConfigMap enabled;
    for (const auto &entry : m_configs) {
        // Filtering happens at each notification, so a channel switched off drops out of what
        // observers receive.
        if (entry.second->isEnabled)
            enabled.push_back(entry);
    }
    return enabled;
}

void NotificationConfiguration::notifyObservers()
{
    const NotificationConfigMap enabled = enabledConfigs();
    // A copy: an observer may remove itself while being told.
    const auto observers = m_observers;
    for (NotificationConfigurationObserver *observer : observers)
        observer->onUpdate(enabled);
}

void NotificationConfiguration::onUpdate(const QString &key, const QVariant &value)
{
    try {
        if (key == m_enabledKey) {
            // Changes the shared record in place, so any holder of the pointer sees the new value
            // before the observers are told.
            m_channelConfig->isEnabled = value.toBool();
        } else if (m_listKey && key == *m_listKey) {
            // Resolved before anything changes: an unknown name leaves the channel as it was.
            m_channelConfig->enabledEventAlerts = eventTypesFromNames(value.toStringList());
        } else {
            // Keys of other settings are ignored, and no one is notified.
            return;
        }
    } catch (const std::exception &e) {
        qCWarning(lcNotify) << "alert settings of" << notificationTypeName(m_channel) << "not changed:" << e.what();
        return;
    }
    // Also adds the channel when the initial read failed or has not finished, so a later change
    // makes it visible.
    addConfigs({{m_channel, m_channelConfig}});
    notifyObservers();
}

// Email alerts: an enabled flag plus a list of selected types in the given store.
EmailNotifierConfiguration::EmailNotifierConfiguration(std::shared_ptr<LocalStorage> storage)
    : NotificationConfiguration(std::move(storage), NotificationType::email, QStringLiteral("email_alerts_enabled_key"),
                                QStringLiteral("email_selected_fields"))
{
}

TelegramNotifierConfiguration::TelegramNotifierConfiguration(std::shared_ptr<LocalStorage> storage)
    : NotificationConfiguration(std::move(storage), NotificationType::telegram,
                                QStringLiteral("is_telegram_enabled_key"), QStringLiteral("telegram_selected_fields"))
{
}

// No list key, so once enabled this channel forwards every event type.
SentrexNotificationConfiguration::SentrexNotificationConfiguration(std::shared_ptr<LocalStorage> secureStorage)
    : NotificationConfiguration(std::move(secureStorage), NotificationType::sentrex,
                                QStringLiteral("is_sentrex_enabled_key"), std::nullopt)
{
}
