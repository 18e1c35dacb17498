// The simulated UPS in virtual time: what it answers, and how tests, shutdowns and the battery evolve.
#include "ups_model.h"

#include "qt_print.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;
using upsim::SimTime;
using upsim::UpsModel;
using upsim::UpsModelConfig;

namespace {

// Form of every status reply: an opening parenthesis, seven numeric fields and eight 0/1 bits. The
// second field may read @@@.@ when the fault voltage is unmeasured, and the fourth always has
// exactly three digits.
const QRegularExpression kStatusForm(
    QStringLiteral(R"(^\(\d+\.\d+ (?:@@@\.@|\d+\.\d+) \d+\.\d+ \d{3} \d+\.\d+ \d+\.\d+ \d+\.\d+ [01]{8}$)"));
// Unanchored search for "#BVOLT" followed by four numbers; the tests below read the third capture
// as the nominal battery voltage.
const QRegularExpression kRatingForm(QStringLiteral(R"(#BVOLT (\d+\.\d+) (\d+\.\d+) (\d+\.\d+) (\d+\.\d+))"));
// Identity of the default model: "#", spaces, a fixed name and a version of three or four
// dot-separated parts. The generic form fails this match.
const QRegularExpression kIdentityForm(
    QStringLiteral(R"(^#\s+Zorvantel Kavro - UNIFIED\s+\d+\.\d+\.\d+(\.\d+)?$)"));

/** One status reply, split into its fields. */
struct Status
{
    // mid(1) drops the opening parenthesis. The split then gives eight fields in reply order:
    // input, fault voltage, output, load, frequency, battery, temperature, bits.
    explicit Status(const QByteArray &reply)
        : fields(QString::fromLatin1(reply).mid(1).split(QLatin1Char(' ')))
    {
    }
    [[nodiscard]] double input() const { return fields[0].toDouble(); }
    [[nodiscard]] double output() const { return fields[2].toDouble(); }
    [[nodiscard]] int load() const { return fields[3].toInt(); }
    [[nodiscard]] double battery() const { return fields[5].toDouble(); }
    // The bit field is read in base 2, so its leftmost character weighs 0x80: "10000000" gives
    // 128, which is kGridFailure.
    [[nodiscard]] int bits() const { return fields[7].toInt(nullptr, 2); }
    [[nodiscard]] bool bit(int mask) const { return (bits() & mask) != 0; }

    QStringList fields;
};

// Masks over Status::bits() and UpsModel::statusBits(). Whether a set kBeeperBit means on or off
// depends on the model's form (see the beeper test).
constexpr int kGridFailure = 0x80;
constexpr int kTest = 0x04;
constexpr int kShuttingDown = 0x02;
constexpr int kBeeperBit = 0x01;

class UpsimModel : public ::testing::Test
{
protected:
    // Starts a second scenario within one test: a fresh default model at virtual time zero.
    void reset()
    {
        ups = UpsModel();
        t = SimTime{0};
    }
    // Every request is handled at the fixture's current virtual time. The model returns nullopt
    // for actions it performs without answering.
    std::optional<QByteArray> send(const QByteArray &request) { return ups.handleRequest(request, t); }
    // The clock moves first and the model then catches up to it, so timers and battery drift run
    // exactly to the new t.
    void advance(SimTime span)
    {
        t += span;
        ups.advanceTo(t);
    }
    /** Advances in steps of `step` until `done` holds or `limit` has passed; returns whether it held. */
    bool advanceUntil(const std::function<bool()> &done, SimTime limit, SimTime step = 1s)
    {
        // The condition is checked before each step, so one already true costs no time. After the
        // last step it is checked once more. Example: a 5 min limit with 1 s steps advances at
        // most 300 times.
        for (SimTime waited{0}; waited < limit; waited += step) {
            if (done()) {
                return true;
            }
            advance(step);
        }
        return done();
    }
    // Dereferences without a check: "Q1" is answered in every state these tests reach.
    Status status() { return Status(*send("Q1")); }

    UpsModel ups;
    SimTime t{0};
};

} // namespace

// Each case builds its own model from the case's config {batteryNominal, batterySpeed, megatec}
// and reads one "Q1" at time zero. The exact text and the general form must both hold.
TEST_F(UpsimModel, StatusReplyTakesTheDeviceFormInEveryState)
{
    struct Case
    {
        const char *name;
        UpsModelConfig config;
        std::function<void(UpsModel &)> setUp;
        const char *expected;
    };
    const Case cases[] = {
        {"on the grid", {}, [](UpsModel &) {}, "(220.0 220.0 220.0 020 60.0 13.6 30.0 00000000"},
        {"grid failure: input and frequency read 0, output from the inverter", {},
         [](UpsModel &u) {
             // The input is set before the grid goes, so the fault-voltage field keeps 127.0 while
             // input and frequency read zero and bit 7 is set.
             u.setInputVoltage(127);
             u.setGridPresent(false, SimTime{0});
         },
         "(000.0 127.0 220.0 020 00.0 13.6 30.0 10000000"},
        {"unmeasured fault voltage, small load, other grid", {},
         [](UpsModel &u) {
             // With the fault voltage unmeasured, the second field reads @@@.@. Load 5 is printed
             // with three digits as 005.
             u.setFaultVoltageKnown(false);
             u.setLoad(5);
             u.setInputVoltage(127);
             u.setFrequency(50);
             u.setTemperature(25.5);
         },
         "(127.0 @@@.@ 127.0 005 50.0 13.6 25.5 00000000"},
        {"stabilizer holds the output, failure flagged", {},
         [](UpsModel &u) {
             // Failure and stabilizer set bits 4 and 5 (00110000). The output stays 220.0 while
             // the input reads 190.0.
             u.setInputVoltage(190);
             u.setStabilizerActive(true);
             u.setUpsFailure(true);
         },
         "(190.0 190.0 220.0 020 60.0 13.6 30.0 00110000"},
        {"two-block battery, overload", {24.0, 1.0, false},
         [](UpsModel &u) { u.setLoad(120); },
         "(220.0 220.0 220.0 120 60.0 27.2 30.0 00000000"},
        {"generic form: beeper on sets bit 0, line-interactive bit 3", {12.0, 1.0, true}, [](UpsModel &) {},
         "(220.0 220.0 220.0 020 60.0 13.6 30.0 00001001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UpsModel model(c.config);
        c.setUp(model);
        // Each model is used only at time zero, so nothing has drained or timed out.
        const QByteArray reply = *model.handleRequest("Q1", SimTime{0});
        EXPECT_EQ(reply, c.expected);
        EXPECT_TRUE(kStatusForm.match(QString::fromLatin1(reply)).hasMatch());
    }
}

TEST_F(UpsimModel, RatingAndIdentityReplies)
{
    // For each nominal, the third rating number equals the configured nominal: 12, 24 and 48.
    for (const double nominal : {12.0, 24.0, 48.0}) {
        UpsModel model(UpsModelConfig{nominal, 1.0, false});
        const auto match = kRatingForm.match(QString::fromLatin1(*model.handleRequest("F", SimTime{0})));
        ASSERT_TRUE(match.hasMatch());
        EXPECT_DOUBLE_EQ(match.captured(3).toDouble(), nominal);
    }
    EXPECT_TRUE(kIdentityForm.match(QString::fromLatin1(*send("I"))).hasMatch());
    // An identity set on the model replaces the default "I" reply byte for byte.
    ups.setIdentity("# Other UPS 1.0.0");
    EXPECT_EQ(*send("I"), "# Other UPS 1.0.0");

    UpsModel generic(UpsModelConfig{12.0, 1.0, true});
    // The generic form answers "F" in its own layout without the #BVOLT prefix.
    EXPECT_EQ(*generic.handleRequest("F", SimTime{0}), "#220.0 005 12.00 60.0");
    const QByteArray identity = *generic.handleRequest("I", SimTime{0});
    // The generic identity is fixed-width. One marker byte and three fields of 15, 10 and 10
    // characters, each preceded by one separator, give 38 bytes.
    EXPECT_EQ(identity.size(), 1 + 15 + 1 + 10 + 1 + 10);
    EXPECT_FALSE(kIdentityForm.match(QString::fromLatin1(identity)).hasMatch());
}

TEST_F(UpsimModel, ActionsAreNotAnsweredAndWhatIsNotUnderstoodIsEchoed)
{
    // Every one of these requests returns no reply, the empty request included.
    for (const char *action : {"T", "TL", "T01", "T99", "CT", "Q", "S.2", "S.9", "S01", "S10", "S01R0001",
                               "S.5R9999", "C", ""}) {
        SCOPED_TRACE(action);
        UpsModel model;
        EXPECT_FALSE(model.handleRequest(action, SimTime{0}).has_value());
    }
    // These are echoed back unchanged. They include timed tests outside 01–99 or without two
    // digits, delays S.0 and S.1, S00, S11, and restore parts that are not exactly four digits
    // from 0001.
    for (const char *unknown : {"X", "q1", "Q2", "T00", "T100", "T5", "TX1", "S.1", "S.0", "S00", "S11", "S1",
                                "S01R0000", "S01R12", "S01X0001", "S01R00011", "CTX", "\x01\x7f"}) {
        SCOPED_TRACE(unknown);
        UpsModel model;
        EXPECT_EQ(model.handleRequest(unknown, SimTime{0}), std::optional<QByteArray>(unknown));
        // A zero bit field shows that no test or shutdown was started by an echoed request.
        EXPECT_EQ(model.statusBits(), 0); // and nothing was started
    }
}

// A quick test lasts exactly 10 s. At 9999 ms the test bit is still set and the battery has
// dropped; at 10000 ms it is clear. Throughout, the grid stays present and the input reads 220.0.
TEST_F(UpsimModel, QuickTestRunsTenSecondsOnLineFromTheBattery)
{
    const double before = status().battery();
    send("T");
    Status during = status();
    EXPECT_TRUE(during.bit(kTest));
    EXPECT_FALSE(during.bit(kGridFailure)) << "units test on line: grid present, grid-failure bit clear";
    EXPECT_EQ(during.input(), 220.0);

    advance(9999ms);
    during = status();
    EXPECT_TRUE(during.bit(kTest));
    EXPECT_LT(during.battery(), before) << "the battery carries the load during a test";

    advance(1ms);
    EXPECT_FALSE(status().bit(kTest));
}

TEST_F(UpsimModel, TimedTestEndsOnTimeOrEarlierOnBatteryLowAndCancelStopsIt)
{
    // "T05" runs five minutes. At 5 min minus 1 s the test is on; one more second ends it with the
    // output on and the battery not low.
    send("T05");
    advance(5min - 1s);
    EXPECT_TRUE(status().bit(kTest));
    advance(1s);
    EXPECT_FALSE(status().bit(kTest));
    EXPECT_TRUE(ups.outputOn());
    EXPECT_FALSE(ups.batteryLow());

    reset();
    // At load 100 the same test stops early on battery low, and the output stays on.
    ups.setLoad(100);
    send("T05");
    const SimTime started = t;
    ASSERT_TRUE(advanceUntil([&] { return !ups.testRunning(); }, 5min));
    EXPECT_LT(t - started, 5min) << "a full load makes the battery low before the five minutes";
    EXPECT_TRUE(ups.batteryLow());
    EXPECT_TRUE(ups.outputOn()) << "the grid takes over again";

    send("T");
    // "CT" stops a running quick test at once, with no time passing.
    send("CT");
    EXPECT_FALSE(status().bit(kTest));
}

TEST_F(UpsimModel, TestUntilLowRunsUntilTheBatteryIsLowAndNotWithoutGrid)
{
    // "TL" has no fixed length: at load 50 it is still running after a minute and ends only when
    // the battery is low.
    ups.setLoad(50);
    send("TL");
    advance(1min);
    EXPECT_TRUE(status().bit(kTest));
    ASSERT_TRUE(advanceUntil([&] { return !ups.testRunning(); }, 1h));
    EXPECT_TRUE(ups.batteryLow());

    // With the grid absent, "T" starts nothing.
    ups.setGridPresent(false, t);
    send("T");
    EXPECT_FALSE(status().bit(kTest)) << "no test without the grid to fall back on";

    ups.setGridPresent(true, t);
    send("T05");
    // The grid failure is given a time 1 s after the test began. Losing the grid ends a running
    // test.
    ups.setGridPresent(false, t + 1s);
    EXPECT_FALSE(ups.testRunning()) << "a grid failure ends the test";
}

TEST_F(UpsimModel, BeeperCommandTogglesBitZeroInTheUnitsPolarity)
{
    // On the default model, bit 0 is clear while the beeper is enabled, and each "Q" flips it. On
    // the generic form it starts set and "Q" clears it.
    EXPECT_FALSE(status().bit(kBeeperBit)); // beeper on: bit clear for our device
    send("Q");
    EXPECT_TRUE(status().bit(kBeeperBit));
    EXPECT_FALSE(ups.beeperEnabled());
    send("Q");
    EXPECT_FALSE(status().bit(kBeeperBit));

    UpsModel generic(UpsModelConfig{12.0, 1.0, true});
    EXPECT_TRUE(generic.statusBits() & kBeeperBit);
    (void)generic.handleRequest("Q", SimTime{0});
    EXPECT_FALSE(generic.statusBits() & kBeeperBit);
}

TEST_F(UpsimModel, ShutdownInTenthsOfAMinuteThenBackWithTheGrid)
{
    // "S.2" is 0.2 minutes, which is 12 s. Until then the shutting-down bit is set and the output
    // stays on.
    send("S.2");
    EXPECT_TRUE(status().bit(kShuttingDown));
    advance(12s - 1ms);
    EXPECT_TRUE(ups.outputOn());

    advance(1ms);
    // Once the output is off, output and load read zero and the shutting-down bit is clear.
    Status off = status();
    EXPECT_EQ(off.output(), 0.0);
    EXPECT_EQ(off.load(), 0);
    EXPECT_FALSE(off.bit(kShuttingDown));

    // With the grid present, the output returns exactly 10 s after going off: still off at 9999
    // ms, on at 10000 ms.
    advance(10s - 1ms);
    EXPECT_FALSE(ups.outputOn());
    advance(1ms);
    EXPECT_TRUE(ups.outputOn()) << "with the grid present the output returns 10 s after going off";
    EXPECT_EQ(status().output(), 220.0);
}

TEST_F(UpsimModel, ShutdownWithRestoreWaitsItsMinutesAndThenForTheGrid)
{
    // "S01R0001": off after one minute, then back one restore minute later, to the millisecond.
    send("S01R0001");
    advance(1min);
    EXPECT_FALSE(ups.outputOn());
    advance(1min - 1ms);
    EXPECT_FALSE(ups.outputOn());
    advance(1ms);
    EXPECT_TRUE(ups.outputOn());

    reset();
    send("S01R0001");
    // The grid goes 30 s into the first minute. Once the unit is off it stays off past the restore
    // time, and its battery voltage holds.
    ups.setGridPresent(false, t + 30s);
    advance(5min);
    EXPECT_FALSE(ups.outputOn()) << "no output without grid, however long the restore time is past";
    const double battery = ups.batteryVoltage();
    advance(5min);
    EXPECT_EQ(battery, ups.batteryVoltage()) << "a unit that is off does not drain";
    // With the grid back, the output returns 10 s later.
    ups.setGridPresent(true, t);
    advance(10s - 1ms);
    EXPECT_FALSE(ups.outputOn());
    advance(1ms);
    EXPECT_TRUE(ups.outputOn());
}

TEST_F(UpsimModel, CancelStopsAPendingShutdownOrTurnsTheOutputBackNoSoonerThanTenSeconds)
{
    // "C" before the output goes off clears the pending shutdown, so the output is still on five
    // minutes later.
    send("S01");
    advance(30s);
    send("C");
    EXPECT_FALSE(status().bit(kShuttingDown));
    advance(5min);
    EXPECT_TRUE(ups.outputOn());

    // Off at 12 s, cancelled at 15 s: the output still returns only at 22 s, 10 s after going off.
    send("S.2R0005");
    advance(12s);
    ASSERT_FALSE(ups.outputOn());
    advance(3s);
    send("C");
    EXPECT_FALSE(ups.outputOn());
    advance(7s - 1ms);
    EXPECT_FALSE(ups.outputOn());
    advance(1ms);
    EXPECT_TRUE(ups.outputOn()) << "back 10 s after going off, long before the 5 restore minutes";

    // After a minute off, well past 10 s, "C" brings the output back at once.
    send("S.2R0005");
    advance(1min);
    send("C");
    EXPECT_TRUE(ups.outputOn()) << "off for long enough: back at once";
}

TEST_F(UpsimModel, BatteryDrainsWithLoadToCutOffAndChargesBackToFloat)
{
    // Drains one fresh model on battery in 1 s steps, up to 10 h. The block voltage must never
    // rise and never fall below 10.5. The loop ends at cut-off, with the output off near 10.5.
    const auto timeToCutOff = [](int load, double speed) {
        UpsModel model(UpsModelConfig{12.0, speed, false});
        model.setLoad(load);
        model.setGridPresent(false, SimTime{0});
        SimTime t{0};
        double previous = model.blockVoltage();
        while (model.outputOn() && t < 10h) {
            t += 1s;
            model.advanceTo(t);
            EXPECT_LE(model.blockVoltage(), previous) << "never rises on battery";
            EXPECT_GE(model.blockVoltage(), 10.5);
            previous = model.blockVoltage();
        }
        EXPECT_FALSE(model.outputOn()) << "the output goes off at cut-off";
        EXPECT_NEAR(model.blockVoltage(), 10.5, 0.05);
        return t;
    };
    const SimTime light = timeToCutOff(20, 1.0);
    EXPECT_GT(light, 5min);
    EXPECT_LT(light, 1h);
    // Load 80 must run out in less than half the time of load 20.
    EXPECT_LT(timeToCutOff(80, 1.0), light / 2) << "more load, shorter runtime";
    const SimTime fast = timeToCutOff(20, 10.0);
    // Speed 10 must cut off at one tenth of the speed-1 runtime, within a fiftieth of that
    // runtime.
    EXPECT_NEAR(static_cast<double>(fast.count()), light.count() / 10.0, light.count() / 50.0) << "--speed";

    // From exhaustion: grid back, output 10 s later, then the charger: rising to 14.2, held there, float at 13.6.
    ups.setGridPresent(false, t);
    // 10 s steps, up to 2 h, bring the fixture's model to cut-off before the grid returns.
    ASSERT_TRUE(advanceUntil([&] { return !ups.outputOn(); }, 2h, 10s));
    ups.setGridPresent(true, t);
    advance(10s);
    EXPECT_TRUE(ups.outputOn());
    double previous = ups.blockVoltage();
    // Each one-minute step also checks that the block voltage has not fallen. Steps stop when the
    // charger reaches absorption.
    ASSERT_TRUE(advanceUntil(
        [&] {
            EXPECT_GE(ups.blockVoltage(), previous) << "rises while charging";
            previous = ups.blockVoltage();
            return ups.chargerStage() == upsim::ChargerStage::absorption;
        },
        12h, 1min));
    // The battery field must read "14.2" exactly, not a nearby value.
    EXPECT_EQ(status().fields[5].toStdString(), "14.2") << "reported exactly";
    ASSERT_TRUE(advanceUntil([&] { return ups.chargerStage() == upsim::ChargerStage::floating; }, 12h, 1min));
    advance(10min);
    EXPECT_EQ(status().fields[5].toStdString(), "13.6");
}
