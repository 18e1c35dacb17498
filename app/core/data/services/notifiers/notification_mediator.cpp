/*
 * Routes each event to the channels that are enabled, with one delivery chain per channel. The
 * constructor subscribes to every configuration that is present. `onUpdate` merges the reported
 * entries into `m_configs` and rebuilds `m_active` by matching notifier types. `call` keeps only
 * the active channels whose record is enabled and forwards the event's type, then queues the event
 * on each of them through `enqueue`. `enqueue` starts `deliver` behind that channel's last future,
 * and `deliver` finishes its promise whatever the send did, so each chain keeps moving.
 */
#include "notification_mediator.h"

#include "core/data/services/notifiers/transport_error.h"
#include "core/platform/log_categories.h"

#include <QCoroFuture>
#include <QPromise>

#include <algorithm>
#include <utility>

NotificationMediator::NotificationMediator(std::shared_ptr<NotificationConfiguration> emailConfig,
                                           std::shared_ptr<NotificationConfiguration> telegramConfig,
                                           std::shared_ptr<NotificationConfiguration> sentrexConfig,
                                           std::vector<std::shared_ptr<INotifier>> notifiers,
                                           std::shared_ptr<AppNotifier> appNotifier)
    : m_configurations{std::move(emailConfig), std::move(telegramConfig), std::move(sentrexConfig)},
      m_notifiers(std::move(notifiers)),
      m_appNotifier(std::move(appNotifier))
{
    // The application notifier goes after the given ones, so the `app` entry that every
    // configuration reports can find a notifier to match.
    m_notifiers.push_back(m_appNotifier);
    for (const auto &configuration : m_configurations) {
        // Null configurations are skipped here and in the destructor, so a missing channel simply
        // never reports.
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
        // `m_configs` only grows: a type left out of a later report keeps its earlier record,
        // which is why `call` checks `isEnabled` again.
        const auto it = std::find_if(m_configs.begin(), m_configs.end(), [type](const auto &e) { return e.first == type; });
        if (it == m_configs.end())
            m_configs.emplace_back(type, config);
        else
            it->second = config;
    }
    std::vector<std::shared_ptr<INotifier>> active;
    for (const auto &entry : m_configs) {
        // The first non-null notifier of the entry's type is used, and a type with no notifier is
        // left out. The order follows `m_configs`, so a first report of `[app, email]` gives `[app
        // notifier, email notifier]`.
        const auto notifier = std::find_if(m_notifiers.begin(), m_notifiers.end(),
                                           [&entry](const auto &n) { return n && n->type() == entry.first; });
        if (notifier != m_notifiers.end())
            active.push_back(*notifier);
    }
    m_active = std::move(active);
}

namespace {

/** One channel's attempt at one event, after the channel's previous attempt has finished. */
QCoro::Task<> deliver(QFuture<void> previous, std::shared_ptr<INotifier> notifier, Event event,
                      std::shared_ptr<AppNotifier> appNotifier, std::shared_ptr<QPromise<void>> done)
{
    // The chain's first delivery gets the default future that `enqueue` inserted; the await is
    // skipped whenever the earlier delivery has already finished.
    if (!previous.isFinished())
        co_await previous;
    const NotificationType type = notifier->type();
    try {
        auto sending = notifier->send(event);
        co_await sending;
    } catch (const TransportError &e) {
        // Transport failures are only logged at debug level and never reach the user.
        qCDebug(lcNotify) << notificationTypeName(type) << "unreachable:" << e.what();
    } catch (...) {
        qCWarning(lcNotify) << notificationTypeName(type) << "could not deliver" << EventTypes::name(event.type);
        // Any other failure goes to the application notifier's error stream, even when the failing
        // channel is the application channel itself.
        appNotifier->addError(std::current_exception());
    }
    // This runs after either catch, so the channel's next queued event starts even when this send
    // failed.
    done->finish();
}

} // namespace

QFuture<void> NotificationMediator::enqueue(const std::shared_ptr<INotifier> &notifier, const Event &event)
{
    const NotificationType type = notifier->type();
    // A channel gets its slot the first time it is queued; until then it has no earlier delivery
    // to wait on.
    auto last = std::find_if(m_lastDelivery.begin(), m_lastDelivery.end(), [type](const auto &e) { return e.first == type; });
    if (last == m_lastDelivery.end())
        last = m_lastDelivery.insert(m_lastDelivery.end(), {type, QFuture<void>()});
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    // The new future becomes the channel's last, and the old one is what this delivery waits on.
    // With events A then B on e-mail, B waits on A's future.
    const QFuture<void> previous = std::exchange(last->second, done->future());
    // Runs on by itself: the queue, not the caller, keeps the order.
    deliver(previous, notifier, event, m_appNotifier, done);
    return last->second;
}

QCoro::Task<> NotificationMediator::call(Event event)
{
    // The list as it stands now: a configuration change while sending applies to the next event.
    std::vector<QFuture<void>> deliveries;
    for (const auto &notifier : m_active) {
        const NotificationType type = notifier->type();
        const auto entry = std::find_if(m_configs.begin(), m_configs.end(), [type](const auto &e) { return e.first == type; });
        // The event is skipped when the channel has no record, is disabled, or does not forward
        // this event type.
        if (entry == m_configs.end() || !entry->second->isEnabled || !entry->second->forwards(event.type))
            continue;
        deliveries.push_back(enqueue(notifier, event));
    }
    // The deliveries already run side by side, so awaiting them in order costs only as long as the
    // slowest channel.
    for (QFuture<void> &delivery : deliveries) {
        if (!delivery.isFinished())
            co_await delivery;
    }
}
