#pragma once

#include "core/data/services/notifiers/app_notifier.h"
#include "core/data/services/notifiers/notification_configuration.h"

#include <QFuture>

#include <memory>
#include <vector>

/**
 * Hands each event to the channels that are enabled and whose selection holds its type (a critical failure is
 * always selected). Every channel has its own queue: it delivers its events in the order they came, while the
 * channels run side by side, so a slow mail server holds up neither the in-app notice nor the other channels, and
 * one that fails never keeps another from trying. Network-level failures (TransportError) are dropped quietly; any
 * other failure reaches the user through the application channel's error stream.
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

    /**
     * Queues the event on every channel that takes it, at once, and completes when each of them has tried it.
     * Callers that must not wait for the channels may leave the task: the deliveries go on without it.
     * Virtual so that tests can record the events.
     */
    [[nodiscard]] virtual QCoro::Task<> call(Event event);

    void onUpdate(const NotificationConfigMap &enabled) override;

    /** The channels in the order they are tried. */
    [[nodiscard]] const std::vector<std::shared_ptr<INotifier>> &activeNotifiers() const { return m_active; }

private:
    /** Queues `event` behind the channel's earlier deliveries; the future finishes when the channel has tried it. */
    [[nodiscard]] QFuture<void> enqueue(const std::shared_ptr<INotifier> &notifier, const Event &event);

    std::vector<std::shared_ptr<NotificationConfiguration>> m_configurations;
    std::vector<std::shared_ptr<INotifier>> m_notifiers;
    std::shared_ptr<AppNotifier> m_appNotifier;
    NotificationConfigMap m_configs;
    std::vector<std::shared_ptr<INotifier>> m_active;
    /** Per channel, the last delivery queued: the next one starts when it has finished. */
    std::vector<std::pair<NotificationType, QFuture<void>>> m_lastDelivery;
};
