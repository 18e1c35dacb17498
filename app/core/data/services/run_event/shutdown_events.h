#pragma once

#include "core/data/services/run_event/base_event.h"

/** Shuts the computer down after `minutes` minutes. */
class ShutdownPCEvent final : public ShutdownEvent
{
public:
    using ShutdownEvent::ShutdownEvent;
    [[nodiscard]] QCoro::Task<> call() override;
    [[nodiscard]] QString description() const override { return QStringLiteral("Desligar PC"); }
    [[nodiscard]] EventType emitted() const override { return EventType::shutdownPC; }

    [[nodiscard]] int minutes() const { return m_minutes; }
    void setMinutes(int minutes) { m_minutes = minutes; }

private:
    int m_minutes = 1;
};

/** Switches the UPS output off after `minutes` ("S" and the delay). */
class ShutdownUPSEvent final : public ShutdownEvent
{
public:
    ShutdownUPSEvent(std::shared_ptr<OsShutdown> os, std::shared_ptr<BriskoService> brisko)
        : ShutdownEvent(std::move(os)), m_brisko(std::move(brisko))
    {
    }
    [[nodiscard]] QCoro::Task<> call() override;
    /** Sends the UPS cancel-shutdown command. */
    [[nodiscard]] QCoro::Task<> cancel() override;
    [[nodiscard]] QString description() const override { return QStringLiteral("Desligar UPS"); }
    [[nodiscard]] EventType emitted() const override { return EventType::shutdownUPS; }

    [[nodiscard]] double minutes() const { return m_minutes; }
    void setMinutes(double minutes) { m_minutes = minutes; }

private:
    std::shared_ptr<BriskoService> m_brisko;
    double m_minutes = 1.0;
};

/** Switches the UPS off in a minute and back on a minute later. */
class RestartUPSEvent final : public ShutdownEvent
{
public:
    RestartUPSEvent(std::shared_ptr<OsShutdown> os, std::shared_ptr<BriskoService> brisko)
        : ShutdownEvent(std::move(os)), m_brisko(std::move(brisko))
    {
    }
    [[nodiscard]] QCoro::Task<> call() override;
    /** Aborts the computer shutdown, then cancels the UPS shutdown. */
    [[nodiscard]] QCoro::Task<> cancel() override;
    [[nodiscard]] QString description() const override { return QStringLiteral("Reiniciar UPS"); }
    [[nodiscard]] EventType emitted() const override { return EventType::restartUPS; }

private:
    std::shared_ptr<BriskoService> m_brisko;
};

/** The computer shutdown of the shared ShutdownPCEvent, then the UPS off after a minute. */
class ShutdownPCAndUPSEvent final : public ShutdownEvent
{
public:
    ShutdownPCAndUPSEvent(std::shared_ptr<OsShutdown> os, std::shared_ptr<BriskoService> brisko,
                          std::shared_ptr<ShutdownPCEvent> shutdownPC)
        : ShutdownEvent(std::move(os)), m_brisko(std::move(brisko)), m_shutdownPC(std::move(shutdownPC))
    {
    }
    [[nodiscard]] QCoro::Task<> call() override;
    [[nodiscard]] QCoro::Task<> cancel() override;
    [[nodiscard]] QString description() const override { return QStringLiteral("Desligar PC + UPS"); }
    [[nodiscard]] EventType emitted() const override { return EventType::shutdownPCandUPS; }

private:
    std::shared_ptr<BriskoService> m_brisko;
    std::shared_ptr<ShutdownPCEvent> m_shutdownPC;
};

/** The computer shutdown of the shared ShutdownPCEvent, then the UPS restart of RestartUPSEvent. */
class ShutdownPCAndRestartUPSEvent final : public ShutdownEvent
{
public:
    ShutdownPCAndRestartUPSEvent(std::shared_ptr<OsShutdown> os, std::shared_ptr<BriskoService> brisko,
                                 std::shared_ptr<ShutdownPCEvent> shutdownPC)
        : ShutdownEvent(std::move(os)), m_brisko(std::move(brisko)), m_shutdownPC(std::move(shutdownPC))
    {
    }
    [[nodiscard]] QCoro::Task<> call() override;
    [[nodiscard]] QCoro::Task<> cancel() override;
    [[nodiscard]] QString description() const override { return QStringLiteral("Desligar PC + Reiniciar UPS"); }
    [[nodiscard]] EventType emitted() const override { return EventType::shutdownPCandRestartUPS; }

private:
    std::shared_ptr<BriskoService> m_brisko;
    std::shared_ptr<ShutdownPCEvent> m_shutdownPC;
};
