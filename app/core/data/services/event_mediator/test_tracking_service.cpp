/*
 * Follows one battery test at a time. call installs a fresh Tracking record as current and awaits
 * follow, which polls the latest status every second until the test flag clears or the silence
 * runs too long, then writes its judgement into that record; call reports success, failure or
 * unknown through the mediator. cancel only marks the current record, so its report is skipped. A
 * successful test also saves its duration as an autonomy record.
 */
#include "test_tracking_service.h"

#include "autonomy_tests_handler_service.h"
#include "event_mediator.h"

#include "core/data/services/battery_charge/battery_charge_service.h"
#include "core/data/services/get_status/get_status_service.h"
#include "core/data/services/run_event/test_events.h"
#include "core/platform/clock.h"
#include "core/platform/log_categories.h"

using namespace std::chrono_literals;

// Per-run state; result stays empty until follow judges it or cancel marks it.
struct TestTrackingService::Tracking {
    std::optional<Result> result;
    std::optional<QDateTime> eventStart;
};

namespace {

enum class Kind { quick, minutes, lowBattery };

Kind kindOf(const TestEvent &test)
{
    if (dynamic_cast<const QuickTestEvent *>(&test))
        return Kind::quick;
    if (dynamic_cast<const MinutesTestEvent *>(&test))
        return Kind::minutes;
    // Any test that is neither quick nor minutes is treated as a low-battery test.
    return Kind::lowBattery;
}

int minutesOf(const TestEvent &test)
{
    const auto *minutes = dynamic_cast<const MinutesTestEvent *>(&test);
    return minutes ? minutes->minutes() : 0;
}

} // namespace

TestTrackingService::TestTrackingService(std::shared_ptr<GetStatusService> status,
                                         std::shared_ptr<AutonomyTestsHandlerService> autonomy,
                                         std::shared_ptr<BatteryChargeService> battery, std::shared_ptr<Clock> clock)
    : m_status(std::move(status)), m_autonomy(std::move(autonomy)), m_battery(std::move(battery)), m_clock(std::move(clock))
{
}

std::optional<TestTrackingService::Result> TestTrackingService::result() const
{
    return m_current ? m_current->result : std::nullopt;
}

std::optional<QDateTime> TestTrackingService::eventStart() const
{
    return m_current ? m_current->eventStart : std::nullopt;
}

void TestTrackingService::cancel()
{
    if (m_current)
        m_current->result = Result::canceled;
}

QCoro::Task<> TestTrackingService::call(std::shared_ptr<TestEvent> test, std::optional<QDateTime> startTime)
{
    // Each run keeps its own state, so a cancelled test still winding down cannot report over a newer one.
    auto tracking = std::make_shared<Tracking>();
    m_current = tracking;
    co_await follow(tracking, test, startTime);
    // A cancelled run, or one left without a result, reports nothing.
    if (tracking->result == Result::canceled || !tracking->result)
        co_return;

    Event outcome;
    switch (*tracking->result) {
    case Result::success: outcome = Event(test->success(), test->outcomeValue()); break;
    case Result::failed: outcome = Event(test->failed(), test->outcomeValue()); break;
    // Reached only for unknown, since canceled has already returned.
    default: outcome = Event(EventType::unknownTestResult, test->description()); break;
    }
    if (m_mediator)
        co_await m_mediator->notify(test, outcome);
}

QCoro::Task<> TestTrackingService::follow(std::shared_ptr<Tracking> tracking, std::shared_ptr<TestEvent> test,
                                          std::optional<QDateTime> startTime)
{
    const Kind kind = kindOf(*test);
    const int minutes = minutesOf(*test);
    const QString description = test->description();
    const std::shared_ptr<Clock> clock = m_clock;
    const std::shared_ptr<GetStatusService> status = m_status;

    // A resumed test keeps its original start, so elapsed time counts from then; a new test starts
    // now and is saved through the mediator first.
    tracking->eventStart = startTime ? *startTime : clock->now();
    const QDateTime start = *tracking->eventStart;
    const QDateTime watchStart = clock->now();
    if (!startTime && m_mediator)
        co_await m_mediator->save(test, start);

    std::chrono::seconds nominal = kLowBatteryNominal;
    if (kind == Kind::quick)
        nominal = 10s;
    else if (kind == Kind::minutes)
        nominal = std::chrono::minutes(minutes);
    // Example: a 30-minute test is given up after 35 minutes past its start without a status, and
    // a quick test after 5 min 10 s.
    const qint64 giveUpAfter = std::chrono::duration_cast<std::chrono::milliseconds>(nominal + kSilenceGrace).count();

    // The last moment the test was seen running; when the UPS was silent in between, its end is not known exactly.
    QDateTime lastSeenRunning = clock->now();
    bool silent = false;
    bool endHidden = false;
    bool lostForGood = false;

    // With this extra sleep the first status is read about two seconds after following begins.
    co_await clock->sleep(1s);
    while (true) {
        co_await clock->sleep(1s);
        const std::optional<StatusModel> latest = status->latestStatus();
        if (!latest) {
            silent = true;
            // The silence limit counts from the test's start, not from the last status seen.
            if (start.msecsTo(clock->now()) >= giveUpAfter) {
                lostForGood = true;
                break;
            }
            continue;
        }
        if (!latest->isTestInProgress()) {
            // The end is hidden when the polls just before this one had no status.
            endHidden = silent;
            break;
        }
        silent = false;
        lastSeenRunning = clock->now();
    }
    const QDateTime end = clock->now();

    if (tracking->result == Result::canceled)
        co_return;
    if (lostForGood) {
        qCWarning(lcEvents) << description << "not heard from the UPS since" << lastSeenRunning << ": result unknown";
        tracking->result = Result::unknown;
        co_return;
    }
    // A test already seen over within three seconds of watching is not judged.
    if (watchStart.msecsTo(end) < 3000) {
        tracking->result = Result::unknown;
        co_return;
    }

    const auto judge = [&](const QDateTime &at) {
        const double elapsedSeconds = start.msecsTo(at) / 1000.0;
        switch (kind) {
        case Kind::quick: return elapsedSeconds >= 10 ? Result::success : Result::failed;
        // Example: a 5-minute test that ended 5 min 30 s after its start has 5.5 elapsed minutes,
        // so it succeeds.
        case Kind::minutes: return elapsedSeconds / 60.0 >= minutes ? Result::success : Result::failed;
        case Kind::lowBattery: {
            const std::optional<double> charge = m_battery ? m_battery->value() : std::nullopt;
            // Passes when the charge is at most 10 or has no reading; more charge left counts as
            // failure.
            return charge && *charge > 10 ? Result::failed : Result::success;
        }
        }
        return Result::unknown;
    };
    Result result = judge(end);
    if (endHidden) {
        // The test ended during the silence: only an outcome that holds at both ends of it is sound, and the
        // running time of a test until low battery cannot be measured.
        if (judge(lastSeenRunning) != result || (kind == Kind::lowBattery && result == Result::success))
            result = Result::unknown;
    }
    tracking->result = result;
    if (result != Result::success)
        co_return;

    QString duration;
    if (kind == Kind::quick)
        duration = QStringLiteral("00:00:10");
    else if (kind == Kind::minutes)
        duration = QStringLiteral("00:%1:00").arg(minutes, 2, 10, QLatin1Char('0'));
    else
        duration = getElapsedTime(start.msecsTo(end) / 1000);
    try {
        auto saving = m_autonomy->save(description, duration);
        co_await saving;
    } catch (const std::exception &e) {
        // The outcome is decided; it is still reported.
        qCWarning(lcEvents) << "autonomy of" << description << "not recorded:" << e.what();
    }
}
