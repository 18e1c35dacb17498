#pragma once

#include "core/models/event.h"

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

class BriskoService;
class OsShutdown;

/** One action run on the user's behalf. Instances are shared: fields set before a run stay for every user. */
class BaseEvent
{
public:
    virtual ~BaseEvent() = default;

    /** Starts the action. UPS commands are queued and not waited for; operating-system commands are. */
    [[nodiscard]] virtual QCoro::Task<> call() = 0;
    [[nodiscard]] virtual QCoro::Task<> cancel() = 0;
    [[nodiscard]] virtual QString description() const = 0;
};

/** A battery test: followed through the UPS's test flag until it ends. */
class TestEvent : public BaseEvent
{
public:
    explicit TestEvent(std::shared_ptr<BriskoService> brisko) : m_brisko(std::move(brisko)) {}

    /** Sends the cancel-test command. */
    [[nodiscard]] QCoro::Task<> cancel() override;

    [[nodiscard]] virtual ScheduleEvent scheduleEvent() const = 0;
    [[nodiscard]] virtual EventType success() const = 0;
    [[nodiscard]] virtual EventType failed() const = 0;
    [[nodiscard]] virtual EventType canceled() const = 0;
    /** The value of the test's outcome events: the minutes of a minutes test, none otherwise. */
    [[nodiscard]] virtual std::optional<QString> outcomeValue() const { return std::nullopt; }

protected:
    std::shared_ptr<BriskoService> m_brisko;
};

/** A shutdown or restart of the computer and/or the UPS: announced when it starts, cancellable while tracked. */
class ShutdownEvent : public BaseEvent
{
public:
    explicit ShutdownEvent(std::shared_ptr<OsShutdown> os) : m_os(std::move(os)) {}

    /** Aborts a pending computer shutdown. */
    [[nodiscard]] QCoro::Task<> cancel() override;

    /** The event reported when the action starts. */
    [[nodiscard]] virtual EventType emitted() const = 0;

protected:
    std::shared_ptr<OsShutdown> m_os;
};

/** A change of the UPS beeper: never tracked, never refused. */
class BeepEvent : public BaseEvent
{
};
