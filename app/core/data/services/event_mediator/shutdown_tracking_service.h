#pragma once

#include <QCoroTask>

#include <memory>

class Clock;
class EventMediator;
class ShutdownEvent;

/** Announces a shutdown-kind action and keeps it as the running action for its period, or until cancelled. */
class ShutdownTrackingService
{
public:
    explicit ShutdownTrackingService(std::shared_ptr<Clock> clock) : m_clock(std::move(clock)) {}

    void setMediator(EventMediator *mediator) { m_mediator = mediator; }

    /** Completes when the tracking ends: the period ran out or `cancel` was called. */
    [[nodiscard]] QCoro::Task<> call(std::shared_ptr<ShutdownEvent> event);
    /** Ends the tracking at its next one-second tick. */
    void cancel();

    [[nodiscard]] bool tracking() const { return m_tracking; }
    /** The tracking period of an action, in seconds. */
    [[nodiscard]] static qint64 periodSeconds(const ShutdownEvent &event);

private:
    std::shared_ptr<Clock> m_clock;
    EventMediator *m_mediator = nullptr;
    bool m_tracking = false;
    // Each call's own number: a cancelled loop still waiting for its tick must not be revived by the next call.
    quint64 m_run = 0;
};
