#pragma once

#include "core/data/services/notifiers/app_notifier.h"
#include "core/data/services/notifiers/notification_configuration.h"

#include <memory>
#include <vector>

/**
 * Hands each event to the channels that are enabled and whose selection holds its type (a critical failure is
 * always selected). Channels are tried one after the other; one that fails never keeps the next from trying.
 * Network-level failures (TransportError) are dropped quietly; any other failure reaches the user through the
 * application channel's error stream.
 */
class NotificationMediator : public NotificationConfigurationObserver
{
public:
    /** `notifiers`: the e-mail, Telegram and Sentrex channels, in this order; the application channel is added. */
    NotificationMediator(std::shared_ptr<NotificationConfiguration> emailConfig,
                         std::shared_ptr<NotificationConfiguration> telegramConfig,
                         std::shared_ptr<NotificationConfiguration> sentrexConfig,
                         std::vector<std::shared_ptr<INotifier>> notifiers, std::shared_ptr<AppNotifier> appNotifier);
    ~NotificationMediator() override;

    NotificationMediator(const NotificationMediator &) = delete;
    NotificationMediator &operator=(const NotificationMediator &) = delete;

    /** Completes when every active channel has been tried. Virtual so that tests can record the events. */
    [[nodiscard]] virtual QCoro::Task<> call(Event event);

    void onUpdate(const NotificationConfigMap &enabled) override;

    /** The channels in the order they are tried. */
    [[nodiscard]] const std::vector<std::shared_ptr<INotifier>> &activeNotifiers() const { return m_active; }

private:
    std::vector<std::shared_ptr<NotificationConfiguration>> m_configurations;
    std::vector<std::shared_ptr<INotifier>> m_notifiers;
    std::shared_ptr<AppNotifier> m_appNotifier;
    NotificationConfigMap m_configs;
    std::vector<std::shared_ptr<INotifier>> m_active;
};
