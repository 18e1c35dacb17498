#include "notification_mediator.h"

#include "core/data/services/notifiers/transport_error.h"
#include "core/platform/log_categories.h"

#include <algorithm>

NotificationMediator::NotificationMediator(std::shared_ptr<NotificationConfiguration> emailConfig,
                                           std::shared_ptr<NotificationConfiguration> telegramConfig,
                                           std::shared_ptr<NotificationConfiguration> sentrexConfig,
                                           std::vector<std::shared_ptr<INotifier>> notifiers,
                                           std::shared_ptr<AppNotifier> appNotifier)
    : m_configurations{std::move(emailConfig), std::move(telegramConfig), std::move(sentrexConfig)},
      m_notifiers(std::move(notifiers)),
      m_appNotifier(std::move(appNotifier))
{
    m_notifiers.push_back(m_appNotifier);
    for (const auto &configuration : m_configurations) {
        if (!configuration)
            continue;
        configuration->addObserver(this);
        // A store that answered at once has already reported, before anyone listened.
        if (configuration->isInitialized())
            onUpdate(configuration->enabledConfigs());
    }
}

NotificationMediator::~NotificationMediator()
{
    for (const auto &configuration : m_configurations) {
        if (configuration)
            configuration->removeObserver(this);
    }
}

void NotificationMediator::onUpdate(const NotificationConfigMap &enabled)
{
    for (const auto &[type, config] : enabled) {
        const auto it = std::find_if(m_configs.begin(), m_configs.end(), [type](const auto &e) { return e.first == type; });
        if (it == m_configs.end())
            m_configs.emplace_back(type, config);
        else
            it->second = config;
    }
    std::vector<std::shared_ptr<INotifier>> active;
    for (const auto &entry : m_configs) {
        const auto notifier = std::find_if(m_notifiers.begin(), m_notifiers.end(),
                                           [&entry](const auto &n) { return n && n->type() == entry.first; });
        if (notifier != m_notifiers.end())
            active.push_back(*notifier);
    }
    m_active = std::move(active);
}

QCoro::Task<> NotificationMediator::call(Event event)
{
    // The list as it stands now: a configuration change while sending applies to the next event.
    const std::vector<std::shared_ptr<INotifier>> active = m_active;
    const NotificationConfigMap configs = m_configs;
    const std::shared_ptr<AppNotifier> appNotifier = m_appNotifier;
    for (const auto &notifier : active) {
        const NotificationType type = notifier->type();
        const auto entry = std::find_if(configs.begin(), configs.end(), [type](const auto &e) { return e.first == type; });
        if (entry == configs.end() || !entry->second->isEnabled || !entry->second->forwards(event.type))
            continue;
        try {
            auto sending = notifier->send(event);
            co_await sending;
        } catch (const TransportError &e) {
            qCDebug(lcNotify) << notificationTypeName(type) << "unreachable:" << e.what();
        } catch (...) {
            qCWarning(lcNotify) << notificationTypeName(type) << "could not deliver" << EventTypes::name(event.type);
            appNotifier->addError(std::current_exception());
        }
    }
}
