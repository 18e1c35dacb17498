#pragma once

#include "stack.h"

#include "core/data/services/run_event/ups_actions.h"
#include "core/models/event.h"

#include <QDateTime>
#include <QObject>

#include <QCoroTask>

#include <memory>
#include <optional>

class Clock;
class EventsAndFailuresSavingHandlerService;
class GetStatusService;
class LocalStorage;
class NotificationMediator;
class ShutdownTrackingService;
class TestTrackingService;

/**
 * The one gate through which actions run. It refuses an action while another runs or while the UPS is turning
 * itself off (the refusal is recorded and notified), follows the accepted one until it ends, lets the user cancel
 * it, records each outcome and hands it to the notification mediator. A running test is kept under
 * "ongoing_event_key" so that it is followed again after a restart.
 */
class EventMediator final : public QObject
{
    Q_OBJECT

public:
    static inline const QString kOngoingEventKey = QStringLiteral("ongoing_event_key");

    /** Gives both trackers a reference back and starts the restore of a stored test without waiting. */
    EventMediator(std::shared_ptr<TestTrackingService> testTracker,
                  std::shared_ptr<ShutdownTrackingService> shutdownTracker,
                  std::shared_ptr<EventsAndFailuresSavingHandlerService> savingHandler,
                  std::shared_ptr<GetStatusService> status, std::shared_ptr<NotificationMediator> notifications,
                  std::shared_ptr<LocalStorage> storage, std::shared_ptr<Clock> clock, UpsActions actions,
                  QObject *parent = nullptr);
    ~EventMediator() override;

    /** Runs the action if allowed, else records and reports the refusal. Completes once it has been started. */
    [[nodiscard]] QCoro::Task<> executeEvent(std::shared_ptr<BaseEvent> event);
    /** The running action, or none. */
    [[nodiscard]] std::shared_ptr<BaseEvent> ongoingEvent() const { return m_stack.peak(); }
    /** Records an action's outcome and hands it to the notification mediator. */
    [[nodiscard]] QCoro::Task<> notify(std::shared_ptr<BaseEvent> event, Event outcome);
    /** Stores the start of a test that has just begun. */
    [[nodiscard]] QCoro::Task<> save(std::shared_ptr<TestEvent> test, QDateTime startTime);
    /** Cancels the running action, if any. */
    [[nodiscard]] QCoro::Task<> cancelLastEvent();

    /** The blocked-action value: "<description> agendado para data d/M/yyyy e horário HH:mm". */
    [[nodiscard]] static QString blockedValue(const QString &description, const QDateTime &at);
    /** The text stored under "ongoing_event_key" for a test started at `start`. */
    [[nodiscard]] static QString ongoingEventText(const TestEvent &test, const QDateTime &start);

signals:
    /** The running action when one starts, null when it ends or is cancelled. */
    void ongoingEventChanged(const std::shared_ptr<BaseEvent> &event);

private:
    QCoro::Task<> track(std::shared_ptr<BaseEvent> event, std::optional<QDateTime> startTime);
    QCoro::Task<> restore();
    void startDetached(std::shared_ptr<BaseEvent> event);

    std::shared_ptr<TestTrackingService> m_testTracker;
    std::shared_ptr<ShutdownTrackingService> m_shutdownTracker;
    std::shared_ptr<EventsAndFailuresSavingHandlerService> m_savingHandler;
    std::shared_ptr<GetStatusService> m_status;
    std::shared_ptr<NotificationMediator> m_notifications;
    std::shared_ptr<LocalStorage> m_storage;
    std::shared_ptr<Clock> m_clock;
    UpsActions m_actions;
    Stack m_stack;
    // Counts pushes, so that a tracking that ends after its action was cancelled leaves a newer action alone.
    quint64 m_pushes = 0;
};
