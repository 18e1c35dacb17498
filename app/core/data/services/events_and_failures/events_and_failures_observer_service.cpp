/*
 * Subscribes to published statuses, adds the battery charge to each, and turns its severity
 * readings into history rows and notifications. m_active lists the conditions reported as
 * critical. A condition is recorded when it first reaches danger and dropped once it reads none;
 * only a grid failure records a re-establishment when it clears. The destructor runs dispose,
 * which cuts the subscription.
 */
#include "events_and_failures_observer_service.h"

#include "add_events_and_failures_to_database_service.h"

#include "core/data/services/battery_charge/battery_charge_service.h"
#include "core/data/services/get_status/get_status_service.h"
#include "core/data/services/notifiers/notification_mediator.h"
#include "core/platform/log_categories.h"

#include <QPointer>

EventsAndFailuresObserverService::EventsAndFailuresObserverService(
    std::shared_ptr<AddEventsAndFailuresToDatabaseService> add, std::shared_ptr<GetStatusService> status,
    std::shared_ptr<BatteryChargeService> battery, std::shared_ptr<NotificationMediator> notifications,
    QObject *parent)
    : QObject(parent),
      m_add(std::move(add)),
      m_status(std::move(status)),
      m_battery(std::move(battery)),
      m_notifications(std::move(notifications))
{
    m_subscription = connect(m_status.get(), &GetStatusService::statusPublished, this,
                             &EventsAndFailuresObserverService::onStatus);
}

EventsAndFailuresObserverService::~EventsAndFailuresObserverService()
{
    dispose();
}

void EventsAndFailuresObserverService::dispose()
{
    disconnect(m_subscription);
}

void EventsAndFailuresObserverService::onStatus(const std::optional<StatusModel> &status)
{
    if (!status)
        return;
    const std::optional<double> charge = m_battery->value();
    // Without a charge reading the whole status is skipped, so no condition changes while the
    // charge is unknown.
    if (!charge)
        return;
    // The returned task is not kept, so statuses arriving during an insert are handled meanwhile
    // and interleave at their awaits.
    handle(status->copyWith(charge));
}

QCoro::Task<> EventsAndFailuresObserverService::handle(StatusModel status)
{
    QPointer<EventsAndFailuresObserverService> self(this);
    // The services are copied into the frame so they stay alive if the observer goes away during
    // an await.
    const std::shared_ptr<AddEventsAndFailuresToDatabaseService> add = m_add;
    const std::shared_ptr<NotificationMediator> notifications = m_notifications;
    const auto readings = withSeverity(status);
    for (const auto &[type, reading] : readings) {
        // Checked before each reading, so a destroyed observer stops at the next one.
        if (!self)
            co_return;
        // Example: a reading at alert level matches neither branch, so an active condition stays
        // active and an inactive one stays quiet.
        const bool active = m_active.contains(type);
        try {
            if (reading.severity == Severity::danger && !active) {
                // The list changes before any wait, so a status handled meanwhile does not report it again.
                m_active.append(type);
                EventsAndFailuresModel row;
                row.eventDescription = EventTypes::description(type);
                row.alertDescription = EventTypes::getAlertDescription(type, reading.value);
                row.isFailure = EventTypes::isFailure(type);
                auto insert = add->call(row);
                co_await insert;
                // Not awaited: the channels deliver on their own, so the next alert's row and notice do not wait
                // for this one's e-mail.
                (void)notifications->call(Event(type, reading.value));
            } else if (reading.severity == Severity::none && active) {
                m_active.removeAll(type);
                if (type != EventType::gridFailure)
                    continue;
                EventsAndFailuresModel row;
                row.eventDescription = EventTypes::description(EventType::gridReestablished);
                row.alertDescription = EventTypes::alertDescription(EventType::gridReestablished);
                row.isFailure = false;
                auto insert = add->call(row);
                co_await insert;
                (void)notifications->call(Event(EventType::gridReestablished));
            }
        } catch (const std::exception &e) {
            // m_active was changed before the insert, so a failed row or notice is not retried by
            // later statuses.
            qCWarning(lcEvents) << EventTypes::name(type) << "not recorded or not sent:" << e.what();
        }
    }
}
