#pragma once

#include <QDateTime>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class AutonomyTestsHandlerService;
class BatteryChargeService;
class Clock;
class EventMediator;
class GetStatusService;
class TestEvent;

/**
 * Follows a running battery test through the UPS's test flag, judges it and reports the outcome through the
 * event mediator; a successful test also records the autonomy it showed.
 *
 * While no status is available (the link dropped) the test is neither judged nor dropped: following goes on until
 * the UPS answers again. When the answer shows the test over, the end lies somewhere in the silence, so the outcome
 * is only judged when it is the same at both ends of it; otherwise it is `unknown`. A silence that lasts beyond the
 * test's nominal length plus a grace period ends the following as `unknown`.
 */
class TestTrackingService
{
public:
    enum class Result { success, failed, canceled, unknown };

    /** How long past its nominal length a test may go unheard before it is given up as unknown. */
    static constexpr std::chrono::minutes kSilenceGrace{5};
    /** The nominal length assumed for a test until low battery: longer than any battery lasts. */
    static constexpr std::chrono::hours kLowBatteryNominal{4};

    TestTrackingService(std::shared_ptr<GetStatusService> status, std::shared_ptr<AutonomyTestsHandlerService> autonomy,
                        std::shared_ptr<BatteryChargeService> battery, std::shared_ptr<Clock> clock);

    /** Set by the mediator at its construction. */
    void setMediator(EventMediator *mediator) { m_mediator = mediator; }

    /** Completes when the test has ended and its outcome was reported; `startTime` is set for a resumed test. */
    [[nodiscard]] QCoro::Task<> call(std::shared_ptr<TestEvent> test, std::optional<QDateTime> startTime);
    /** Marks the followed test as cancelled: it ends without a report once the UPS clears its flag. */
    void cancel();

    [[nodiscard]] std::optional<Result> result() const;
    [[nodiscard]] std::optional<QDateTime> eventStart() const;

private:
    struct Tracking;

    QCoro::Task<> follow(std::shared_ptr<Tracking> tracking, std::shared_ptr<TestEvent> test,
                         std::optional<QDateTime> startTime);

    std::shared_ptr<GetStatusService> m_status;
    std::shared_ptr<AutonomyTestsHandlerService> m_autonomy;
    std::shared_ptr<BatteryChargeService> m_battery;
    std::shared_ptr<Clock> m_clock;
    EventMediator *m_mediator = nullptr;
    std::shared_ptr<Tracking> m_current;
};
