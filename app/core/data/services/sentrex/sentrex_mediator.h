#pragma once

#include <QCoroTask>

#include <optional>

/** Starts and stops the Sentrex connection: authorization, both schedules and the event sender. */
class SentrexMediator
{
public:
    virtual ~SentrexMediator() = default;

    /** Authorizes and starts everything; false when the channel is switched off. Throws a SentrexException. */
    [[nodiscard]] virtual QCoro::Task<bool> start() = 0;
    /** Stops everything and reports why, by the server's result code (none: a plain stop). */
    [[nodiscard]] virtual QCoro::Task<> stop(std::optional<int> code = std::nullopt) = 0;
};

/** One of the two periodic jobs of a started connection. */
class SentrexScheduler
{
public:
    virtual ~SentrexScheduler() = default;

    [[nodiscard]] virtual QCoro::Task<> start() = 0;
    virtual void stop() = 0;
    virtual void setMediator(SentrexMediator *mediator) = 0;
    [[nodiscard]] virtual bool isRunning() const = 0;
};
