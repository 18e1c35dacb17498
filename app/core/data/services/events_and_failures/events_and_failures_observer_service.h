#pragma once

#include "core/models/event.h"

#include <QObject>

#include <QCoroTask>

#include <memory>

class AddEventsAndFailuresToDatabaseService;
class BatteryChargeService;
class GetStatusService;
class NotificationMediator;

/**
 * Watches every status for conditions that deserve a record and an alert. A condition is reported once when it
 * becomes critical and stays quiet until it has been normal again (passing through the alert level keeps it
 * active); the end of a grid failure is recorded and announced too.
 */
class EventsAndFailuresObserverService final : public QObject
{
    Q_OBJECT

public:
    EventsAndFailuresObserverService(std::shared_ptr<AddEventsAndFailuresToDatabaseService> add,
                                     std::shared_ptr<GetStatusService> status,
                                     std::shared_ptr<BatteryChargeService> battery,
                                     std::shared_ptr<NotificationMediator> notifications, QObject *parent = nullptr);
    ~EventsAndFailuresObserverService() override;

    /** Stops watching the statuses. */
    void dispose();

    /** The conditions now critical, in the order they became so. */
    [[nodiscard]] const QList<EventType> &activeEvents() const { return m_active; }

private:
    void onStatus(const std::optional<StatusModel> &status);
    QCoro::Task<> handle(StatusModel status);

    std::shared_ptr<AddEventsAndFailuresToDatabaseService> m_add;
    std::shared_ptr<GetStatusService> m_status;
    std::shared_ptr<BatteryChargeService> m_battery;
    std::shared_ptr<NotificationMediator> m_notifications;
    QList<EventType> m_active;
    QMetaObject::Connection m_subscription;
};
