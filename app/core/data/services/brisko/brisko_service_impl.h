#pragma once

#include "brisko_service.h"

#include <functional>
#include <memory>

class Clock;
class SerialService;

/**
 * The single owner of the connection to the UPS. Looks for the UPS every second while none is connected,
 * publishes each change of the connection state, and drops and looks again for the link when queries keep failing
 * (the seventh failed query since the last drop) or an action finds the link's queue full.
 */
class BriskoServiceImpl final : public BriskoService
{
    Q_OBJECT

public:
    /** Finds a verified link to the UPS, or none. */
    using Discover = std::function<QCoro::Task<std::shared_ptr<SerialService>>()>;

    /** Starts the connection loop. */
    BriskoServiceImpl(std::shared_ptr<Clock> clock, Discover discover, QObject *parent = nullptr);
    ~BriskoServiceImpl() override;

    [[nodiscard]] bool isConnected() const override { return m_link != nullptr; }
    [[nodiscard]] QCoro::Task<StatusModel> getStatus() override;
    [[nodiscard]] QCoro::Task<std::optional<SpecsModel>> getSpecs() override;

    void runTest(int minutes) override;
    void runQuickTest() override;
    void runLowBatteryTest() override;
    void shutdown(double minutes) override;
    void restart(double shutdownMinutes, double restoreMinutes) override;
    void cancelShutdown() override;
    void cancelTest() override;
    void toggleBeep() override;

private:
    QCoro::Task<> connectionLoop();
    QCoro::Task<QString> query(QString command);
    void actionSend(const QString &command);
    void dropLink();
    /** A reply that does not fit its command: the link may be a reply behind, so it drops what is pending. */
    void resyncLink();

    std::shared_ptr<Clock> m_clock;
    Discover m_discover;
    std::shared_ptr<SerialService> m_link;
    int m_errorCount = 0;
    bool m_looking = false;
};

/** Asks the UPS for its rating. */
class GetSpecsServiceImpl final : public GetSpecsService
{
public:
    explicit GetSpecsServiceImpl(std::shared_ptr<BriskoService> ups) : m_ups(std::move(ups)) {}
    [[nodiscard]] QCoro::Task<std::optional<SpecsModel>> call() override { return m_ups->getSpecs(); }

private:
    std::shared_ptr<BriskoService> m_ups;
};
