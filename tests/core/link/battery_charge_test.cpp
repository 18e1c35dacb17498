// The charge estimate in virtual time, fed reading by reading.
#include "core/data/services/battery_charge/battery_charge_service_impl.h"
#include "core/data/services/battery_charge/battery_curves.h"
#include "core/data/services/brisko/brisko_service.h"
#include "core/data/services/get_status/get_status_service.h"
#include "core/data/services/local_storage/memory_secret_backend.h"
#include "core/data/services/local_storage/secure_storage.h"
#include "core/platform/manual_clock.h"

#include "support/finish.h"

#include <QTimeZone>

#include <cmath>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Has no stored status and only serves as the sender that Estimator::feed emits statusPublished
// through.
class FakeStatus final : public GetStatusService
{
public:
    [[nodiscard]] std::optional<StatusModel> latestStatus() const override { return std::nullopt; }
    void close() override {}
};

class FakeSpecs final : public GetSpecsService
{
public:
    // Answers each call with whatever `rating` holds at that moment, so a test can change the
    // rating between readings.
    QCoro::Task<std::optional<SpecsModel>> call() override
    {
        ++calls;
        co_return rating;
    }
    std::optional<SpecsModel> rating = SpecsModel{12};
    int calls = 0;
};

// On battery the input voltage and frequency are zeroed and the grid failure bit is set; on the
// grid the input is 220 at 60 with no status bits. The load defaults to 20, which matters because
// the calibration window length depends on load.
StatusModel reading(double batteryVolts, bool onBattery = false, int load = 20)
{
    StatusModel s;
    s.inputVoltage = onBattery ? 0 : 220;
    s.outputVoltage = 220;
    s.frequency = onBattery ? 0 : 60;
    s.power = load;
    s.batteryVoltage = batteryVolts;
    s.temperature = 30;
    s.status = onBattery ? StatusModel::kGridFailureBit : 0;
    return s;
}

// Wires a fresh service to in-memory storage, the fake status sender, the fake specs and a manual
// clock, so time moves only when a test advances it.
struct Estimator {
    explicit Estimator(double rated = 12)
    {
        // Written before the service is built, so the service only ever sees the rating the test
        // asked for.
        specs->rating = SpecsModel{rated};
        service = std::make_unique<BatteryChargeServiceImpl>(storage, status, specs, clock);
    }
    // The assertions after each feed rely on the service having handled the reading before feed
    // returns.
    void feed(const StatusModel &s) { emit status->statusPublished(s); }

    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(QDateTime(QDate(2026, 3, 10), QTime(8, 0), QTimeZone::utc()));
    // The learned peak duration is written here, and another Estimator can share it.
    std::shared_ptr<SecureStorage> storage = std::make_shared<SecureStorage>(std::make_shared<MemorySecretBackend>());
    std::shared_ptr<FakeStatus> status = std::make_shared<FakeStatus>();
    std::shared_ptr<FakeSpecs> specs = std::make_shared<FakeSpecs>();
    // Declared last, so it is destroyed first, before the storage, fakes and clock it was built
    // on.
    std::unique_ptr<BatteryChargeServiceImpl> service;
};

} // namespace

TEST(BatteryCurves, FittedValuesAndWindowLengths)
{
    using namespace BatteryCurves;
    // The recharge curve gives 17.50 at 13.0 V and 71.95 at 14.2 V, and 1 at 12.5 V, below its
    // range.
    EXPECT_NEAR(rechargeValue(13.0), 17.50, 0.005);
    EXPECT_NEAR(rechargeValue(14.2), 71.95, 0.005);
    EXPECT_EQ(rechargeValue(12.5), 1);
    EXPECT_NEAR(dischargeValue(12.0), 68.72, 0.005);
    // The discharge curve is clamped: 100 at 13.1 V and 0 at 10.2 V.
    EXPECT_EQ(dischargeValue(13.1), 100);
    EXPECT_EQ(dischargeValue(10.2), 0);
    struct Samples {
        int load, samples;
    };
    // The window shrinks as the load grows: 100 samples at no load, 50 at 50, 10 at 100, and 5
    // beyond 100 or for a negative load.
    for (const Samples s : {Samples{0, 100}, Samples{50, 50}, Samples{100, 10}, Samples{120, 5}, Samples{-1, 5}}) {
        SCOPED_TRACE(s.load);
        EXPECT_EQ(maximumSamples(s.load), s.samples);
    }
    // With no learned duration, or a duration of 0, the default of 0.3816 a minute is used; 100
    // learned minutes give about 0.2805.
    EXPECT_EQ(finalPhaseIncrement(std::nullopt), 0.3816);
    EXPECT_EQ(finalPhaseIncrement(0), 0.3816);
    EXPECT_NEAR(finalPhaseIncrement(100), 0.2805, 0.00005);
}

TEST(BatteryCharge, FirstReadingOnTheGridOrOnBattery)
{
    struct Case {
        const char *name;
        double rated, volts;
        bool onBattery;
        double value;
        ChargeState state;
    };
    // A 24 V rating scales 27.2 V to 13.6 V per 12 V, which reads as full. A first reading on the
    // grid starts recharging, while a first reading on battery starts calibrating from the
    // discharge curve.
    const Case cases[] = {
        {"float on the grid", 12, 13.55, false, 100, ChargeState::recharging},
        {"charging at 13 V", 12, 13.0, false, 17.50, ChargeState::recharging},
        {"on battery at 12 V", 12, 12.0, true, 68.72, ChargeState::calibrating},
        {"a 24 V battery at 27.2 V is at 13.6 V", 24, 27.2, false, 100, ChargeState::recharging},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Estimator e(c.rated);
        EXPECT_EQ(e.service->value(), std::nullopt);
        e.feed(reading(c.volts, c.onBattery));
        EXPECT_EQ(e.service->value(), c.value);
        EXPECT_EQ(e.service->state(), c.state);
    }
}

TEST(BatteryCharge, ReadingsWithoutAUsableRatingAreDropped)
{
    Estimator e(0); // a rating of 0 V scales nothing
    e.feed(reading(12.0, true));
    EXPECT_EQ(e.service->value(), std::nullopt);
    // The rating is asked for again with the next reading, which now scales.
    e.specs->rating = SpecsModel{12};
    e.feed(reading(12.0, true)); // asked again with the next reading
    EXPECT_EQ(e.service->value(), 68.72);
}

TEST(BatteryCharge, CalibrationNeedsAFullSteadyWindowAndThenWalksDownToItsTarget)
{
    Estimator e;
    e.feed(reading(13.55));         // starts on the grid, full
    // The grid failure reading plus the 99 below fill the hundred-sample window, with the 11.0 V
    // outlier inside it.
    e.feed(reading(12.3, true, 0)); // grid fails: calibrating with 100 samples at no load
    EXPECT_EQ(e.service->state(), ChargeState::calibrating);
    EXPECT_EQ(e.service->maximumSamples(), 100);
    for (int i = 0; i < 99; ++i) {
        e.feed(reading(i == 50 ? 11.0 : 12.3, true, 0)); // one outlier among the hundred
    }
    e.feed(reading(12.3, true, 0)); // the window is full: the outlier sends calibration back to the start
    EXPECT_EQ(e.service->state(), ChargeState::calibrating);
    for (int i = 0; i < 100; ++i) {
        e.feed(reading(12.3, true, 0));
    }
    EXPECT_EQ(e.service->state(), ChargeState::calibrating); // a hundred steady readings collected
    e.feed(reading(12.3, true, 0));
    EXPECT_EQ(e.service->state(), ChargeState::discharging);
    // The charge was full on the grid, so it starts at 100 and not at the target.
    const double target = *e.service->dischargeTarget();
    EXPECT_NEAR(target, BatteryCurves::dischargeValue(12.3), 0.01);
    // From 100 the charge steps down by one a reading towards the target, and no lower.
    const double before = *e.service->charge();
    e.feed(reading(12.3, true, 0));
    EXPECT_EQ(*e.service->charge(), before - 1);
    // Even from 100, one step a reading reaches any target within 100 readings, so 200 readings
    // leave the charge resting at the target.
    for (int i = 0; i < 200; ++i) {
        e.feed(reading(12.3, true, 0));
    }
    EXPECT_NEAR(*e.service->charge(), target, 1.0);
    EXPECT_LE(e.service->value().value(), 100);
}

TEST(BatteryCharge, FinalPhaseClimbsByTheMinuteAndLearnsItsLength)
{
    Estimator e;
    // Starts on the grid, below the final phase.
    e.feed(reading(12.75)); // charging, about 5 %
    e.clock->advance(1s);
    EXPECT_NEAR(e.service->value().value(), BatteryCurves::rechargeValue(12.75), 0.01);
    // 14.2 V switches to incrementing, which is driven by the clock and not by readings.
    e.feed(reading(14.2));
    EXPECT_EQ(e.service->state(), ChargeState::incrementing);
    const double start = *e.service->charge();
    e.clock->advance(60s);
    EXPECT_NEAR(*e.service->charge(), start + 1, 1e-9);
    e.clock->advance(80min);
    // 81 minutes have passed in all. For example, a start of 5.0 gives ceil(66.95) = 67 whole
    // steps, then 14 minutes at 0.3816 add 5.3424, for 77.3424.
    const int wholeSteps = static_cast<int>(std::ceil(71.95 - start)); // +1 a minute until 71.95
    EXPECT_NEAR(*e.service->charge(), start + wholeSteps + (81 - wholeSteps) * 0.3816, 1e-9); // then the default
    e.clock->advance(10h);
    // Ten more hours would pass 100, but the charge holds at 99.
    EXPECT_EQ(*e.service->charge(), 99); // never full before the float voltage
    e.feed(reading(13.55));              // float reached: verification starts, the next tick completes the charge
    e.clock->advance(60s);
    EXPECT_EQ(e.service->value(), 100);
    const auto learned = finish(e.storage->get<qint64>(BatteryChargeServiceImpl::kPeakDurationKey));
    // 1 + 80 + 600 minutes of advances, plus the tick after float, is 682.
    EXPECT_EQ(learned, 682); // minutes from 14.2 V to float

    Estimator next; // the next start uses what was learned
    next.storage = e.storage;
    // Its constructor built a service over its own empty storage. That one is replaced by a
    // service over the shared storage, and the unique_ptr assignment destroys the old one.
    next.service = std::make_unique<BatteryChargeServiceImpl>(next.storage, next.status, next.specs, next.clock);
    EXPECT_NEAR(next.service->finalPhaseIncrement(), BatteryCurves::finalPhaseIncrement(682), 1e-9);
}
