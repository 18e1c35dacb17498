/*
 * Implements the UPS model: request parsing, fixed-width replies, scenario setters and a time
 * engine. Calls that take a time go through advanceTo, which integrates the battery in steps of at
 * most one second and stops exactly on each pending deadline; applyDue then fires whatever is due,
 * in the order test end, shutdown, restore, cut-off. State changes are queued as text events that
 * takeEvents hands over and clears. Battery voltage is kept per 12 V block and multiplied by the
 * block count only when reported.
 */
#include "ups_model.h"

#include <algorithm>
#include <cmath>

namespace upsim {

using namespace std::chrono_literals;

namespace {

// Battery voltages are per 12 V block; the pack's are these times nominal / 12.
constexpr double kCutOff = 10.5;      // the inverter gives up here
constexpr double kLow = 11.0;         // low-battery alarm; a battery test ends here
constexpr double kRestingFull = 12.9; // a full block once the charger has let go
constexpr double kBulkBelow = 13.0;   // on the grid, below this the charger runs a full cycle
constexpr double kFloat = 13.6;
constexpr double kAbsorption = 14.2; // reported exactly, since the monitor looks for this value
// 0.02 V per minute of battery time, so a bulk charge from 13.0 V to 14.2 V takes 60 minutes.
constexpr double kBulkRatePerSecond = 0.02 / 60.0;
constexpr double kAbsorptionSeconds = 60.0 * 60.0;
// Time constant of the exponential approach to the float voltage, in seconds of battery time.
constexpr double kFloatSettleSeconds = 60.0;
constexpr double kSurfaceSettleSeconds = 20.0; // how fast the charger's surface voltage goes once on battery
constexpr double kRatedOutput = 220.0;

constexpr SimTime kStep = 1s;
constexpr SimTime kQuickTest = 10s;
constexpr SimTime kSettle = 10s; // units wait this long before switching the output back on

// Bit values of the status byte; statusReply prints it as eight binary digits, bit 7 first.
constexpr int kBitGridFailure = 0x80;
constexpr int kBitBatteryLow = 0x40; // generic form only: our device leaves bit 6 unused
constexpr int kBitStabilizer = 0x20;
constexpr int kBitFailure = 0x10;
constexpr int kBitLineInteractive = 0x08; // generic form only
constexpr int kBitTest = 0x04;
constexpr int kBitShuttingDown = 0x02;
constexpr int kBitBeeper = 0x01;

const QByteArray kDefaultIdentity = QByteArrayLiteral("#  Zorvantel Kavro - UNIFIED 1.0.4");

/** A non-negative number with at least `integerDigits` digits before the point, padded with zeros. */
QByteArray fixed(double value, int integerDigits, int decimals)
{
    if (!std::isfinite(value) || value < 0) {
        value = 0;
    }
    // Formats with `decimals` places and pads on the left to integerDigits + 1 + decimals
    // characters: fixed(5.5, 3, 1) gives "005.5". Longer numbers are not cut; negative or
    // non-finite values print as zero.
    return QByteArray::number(value, 'f', decimals).rightJustified(integerDigits + 1 + decimals, '0');
}

bool isDigits(const QByteArray &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/** "Tnn" with nn from 01 to 99. */
std::optional<int> testMinutes(const QByteArray &request)
{
    if (request.size() != 3 || request[0] != 'T' || !isDigits(request.mid(1))) {
        return std::nullopt;
    }
    const int minutes = request.mid(1).toInt();
    // "T00" parses but is refused here; "T05" gives 5.
    return minutes >= 1 ? std::optional<int>(minutes) : std::nullopt;
}

struct ShutdownRequest
{
    SimTime delay;
    std::optional<SimTime> restoreAfter;
};

/** "S.n" (n 2–9, tenths of a minute) or "Snn" (01–10 minutes), optionally followed by "Rmmmm" (0001–9999). */
std::optional<ShutdownRequest> shutdownRequest(const QByteArray &request)
{
    // "S05R0010" gives a delay of 5 minutes and a restore 10 minutes after the output goes off;
    // "S.5" gives 30 000 ms.
    if (request.size() < 3 || request[0] != 'S') {
        return std::nullopt;
    }
    ShutdownRequest result;
    const QByteArray delay = request.mid(1, 2);
    if (delay[0] == '.' && delay[1] >= '2' && delay[1] <= '9') {
        // One tenth of a minute is 6000 ms, so n from 2 to 9 covers 12 s to 54 s.
        result.delay = SimTime{(delay[1] - '0') * 6000};
    } else if (isDigits(delay) && delay.toInt() >= 1 && delay.toInt() <= 10) {
        result.delay = std::chrono::minutes{delay.toInt()};
    } else {
        return std::nullopt;
    }
    const QByteArray rest = request.mid(3);
    if (rest.isEmpty()) {
        return result;
    }
    const QByteArray restore = rest.mid(1);
    // The tail must be exactly 'R' and four digits, with a value above zero.
    if (rest.size() != 5 || rest[0] != 'R' || !isDigits(restore) || restore.toInt() < 1) {
        return std::nullopt;
    }
    result.restoreAfter = std::chrono::minutes{restore.toInt()};
    return result;
}

QString onOff(bool value)
{
    return value ? QStringLiteral("on") : QStringLiteral("off");
}

QString secondsLeft(SimTime from, SimTime to)
{
    // Rounds up to whole seconds and never goes negative: 1500 ms left prints "2s", an overdue
    // time "0s".
    const auto left = std::max<long long>(0, (to - from).count());
    return QStringLiteral("%1s").arg((left + 999) / 1000);
}

} // namespace

// Starting m_gridSince kSettle before start makes the grid count as long settled, so a restore
// needing the grid is not delayed at startup.
UpsModel::UpsModel(UpsModelConfig config, SimTime start)
    : m_config(config), m_now(start), m_gridSince(start - kSettle), m_identity(kDefaultIdentity)
{
    if (m_config.megatec) {
        // Generic identity: '#', then three fields space-padded to 15, 10 and 10 characters,
        // separated by single spaces.
        m_identity = "#" + QByteArray("Generic UPS").leftJustified(15) + ' ' + QByteArray("Q1 SIM").leftJustified(10)
                     + ' ' + QByteArray("1.0").leftJustified(10);
    }
}

std::optional<QByteArray> UpsModel::handleRequest(const QByteArray &request, SimTime now)
{
    // Time moves first, so every reply and command sees the state at `now`.
    advanceTo(now);
    if (request.isEmpty()) {
        return std::nullopt;
    }
    if (request == "Q1") {
        return statusReply();
    }
    if (request == "F") {
        return ratingReply();
    }
    if (request == "I") {
        return identityReply();
    }
    if (request == "T") {
        startTest(m_now + kQuickTest);
    } else if (request == "TL") {
        startTest(std::nullopt);
    } else if (const auto minutes = testMinutes(request)) {
        startTest(m_now + std::chrono::minutes{*minutes});
    } else if (request == "CT") {
        if (m_test) {
            endTest(QStringLiteral("cancelled"));
        }
    } else if (request == "Q") {
        m_beeperEnabled = !m_beeperEnabled;
        event(QStringLiteral("beeper %1").arg(m_beeperEnabled ? "enabled" : "disabled"));
    } else if (request == "C") {
        cancelShutdownOrRestore();
    } else if (const auto shutdown = shutdownRequest(request)) {
        m_shutdown = Shutdown{m_now + shutdown->delay, shutdown->restoreAfter};
        QString text = QStringLiteral("output off in %1 s").arg(shutdown->delay.count() / 1000.0);
        if (shutdown->restoreAfter) {
            text += QStringLiteral(", back %1 s later").arg(shutdown->restoreAfter->count() / 1000);
        }
        event(text);
    } else {
        // Any request not matched above, including malformed T or S forms, comes back unchanged.
        return request; // like many units, echo what is not understood
    }
    // Lets a command take effect at once, e.g. a test started with the battery already low ends
    // immediately.
    applyDue();
    return std::nullopt;
}

void UpsModel::advanceTo(SimTime now)
{
    applyDue();
    while (m_now < now) {
        // From m_now 0 to now 2500 with a deadline at 1200, the steps end at 1000, 1200, 2200 and
        // 2500, and applyDue runs after each.
        SimTime next = std::min(now, m_now + kStep);
        if (const auto deadline = nextDeadline(); deadline && *deadline > m_now && *deadline < next) {
            next = *deadline;
        }
        integrate(next - m_now);
        m_now = next;
        applyDue();
    }
}

QStringList UpsModel::takeEvents()
{
    return std::exchange(m_events, {});
}

void UpsModel::setGridPresent(bool present, SimTime now)
{
    advanceTo(now);
    if (present == m_grid) {
        return;
    }
    m_grid = present;
    if (present) {
        m_gridSince = m_now;
        // With the stage at floating, the next battery step switches to bulk if the block is below
        // 13.0 V.
        m_stage = ChargerStage::floating; // the charger looks at the battery afresh
        event(QStringLiteral("grid back"));
    } else {
        // The input voltage at the moment of failure is kept for the status reply's fault field.
        m_faultVoltage = m_input;
        event(QStringLiteral("grid failure"));
        if (m_test) {
            endTest(QStringLiteral("grid failure"));
        }
    }
    applyDue();
}

void UpsModel::setInputVoltage(double volts)
{
    m_input = volts;
}

void UpsModel::setFrequency(double hertz)
{
    m_frequency = hertz;
}

void UpsModel::setLoad(int percent)
{
    m_load = percent;
}

void UpsModel::setTemperature(double celsius)
{
    m_temperature = celsius;
}

void UpsModel::setBatteryVoltage(double packVolts)
{
    // The pack value is stored per block: 27.2 V on a 24 V pack becomes 13.6 V. applyDue then lets
    // a low value end a test, or a cut-off value switch the output off, at once.
    m_block = packVolts / blocks();
    applyDue();
}

void UpsModel::setUpsFailure(bool failed)
{
    m_failure = failed;
}

void UpsModel::setStabilizerActive(bool active)
{
    m_stabilizer = active;
}

void UpsModel::setIdentity(const QByteArray &identity)
{
    m_identity = identity;
}

void UpsModel::setFaultVoltageKnown(bool known)
{
    m_faultKnown = known;
}

bool UpsModel::onBattery() const
{
    return m_outputOn && (!m_grid || m_test);
}

bool UpsModel::batteryLow() const
{
    return m_block <= kLow;
}

QByteArray UpsModel::statusReply() const
{
    double output = 0;
    if (m_outputOn) {
        // Output reads the rated 220 V on battery or with the stabilizer active; otherwise it
        // passes the input through.
        output = onBattery() || m_stabilizer ? kRatedOutput : m_input;
    }
    QByteArray bits = QByteArray::number(statusBits(), 2).rightJustified(8, '0');
    // Defaults on a 12 V pack give "(220.0 220.0 220.0 020 60.0 13.6 30.0 00000000"; input and
    // frequency read zero without grid, load reads zero with the output off, and the fault field
    // reads "@@@.@" when unknown.
    return "(" + fixed(m_grid ? m_input : 0.0, 3, 1) + ' '
           + (m_faultKnown ? fixed(m_faultVoltage.value_or(m_input), 3, 1) : QByteArrayLiteral("@@@.@")) + ' ' + fixed(output, 3, 1)
           + ' ' + QByteArray::number(m_outputOn ? std::clamp(m_load, 0, 999) : 0).rightJustified(3, '0') + ' '
           + fixed(m_grid ? m_frequency : 0.0, 2, 1) + ' ' + fixed(batteryVoltage(), 2, 1) + ' '
           + fixed(m_temperature, 2, 1) + ' ' + bits;
}

QByteArray UpsModel::ratingReply() const
{
    if (m_config.megatec) {
        // E.g. "#220.0 005 12.00 60.0" for a 12 V pack at 60 Hz.
        return "#" + fixed(kRatedOutput, 3, 1) + " 005 " + fixed(m_config.batteryNominal, 2, 2) + ' '
               + fixed(m_frequency, 2, 1);
    }
    // For a 12 V pack: "#BVOLT 10.5 11.0 12.0 13.6"; each threshold scales with the block count,
    // so a 24 V pack gives 21.0 22.0 24.0 27.2.
    return "#BVOLT " + fixed(kCutOff * blocks(), 1, 1) + ' ' + fixed(kLow * blocks(), 1, 1) + ' '
           + fixed(m_config.batteryNominal, 1, 1) + ' ' + fixed(kFloat * blocks(), 1, 1);
}

QByteArray UpsModel::identityReply() const
{
    return m_identity;
}

int UpsModel::statusBits() const
{
    int bits = 0;
    if (!m_grid) {
        bits |= kBitGridFailure;
    }
    if (m_stabilizer && m_grid) {
        bits |= kBitStabilizer;
    }
    if (m_failure) {
        bits |= kBitFailure;
    }
    if (m_test) {
        bits |= kBitTest;
    }
    if (m_shutdown) {
        bits |= kBitShuttingDown;
    }
    // Our device sets bit 0 when the beeper is silenced; the generic protocol sets it when the beeper is on.
    if (m_beeperEnabled == m_config.megatec) {
        // With the default enabled beeper this bit is clear in the device's own form and set in
        // the generic form.
        bits |= kBitBeeper;
    }
    if (m_config.megatec) {
        bits |= kBitLineInteractive;
        if (batteryLow()) {
            // Bits 6 and 3 appear only in the generic form, whose default status bits read
            // 00001001.
            bits |= kBitBatteryLow;
        }
    }
    return bits;
}

QString UpsModel::describe() const
{
    // Indexed by ChargerStage's value, so the order must match the enum: bulk, absorption,
    // floating.
    static const char *const stages[] = {"bulk", "absorption", "float"};
    QString test = QStringLiteral("none");
    if (m_test) {
        test = m_test->until ? secondsLeft(m_now, *m_test->until) : QStringLiteral("until-low");
    }
    QString restore = QStringLiteral("none");
    if (m_restore && !m_outputOn) {
        if (m_restore->needsGrid && !m_grid) {
            restore = QStringLiteral("waiting-grid");
        } else {
            // A restore needing the grid waits for its earliest time and for the grid to have been
            // back for kSettle, whichever is later.
            const SimTime at = m_restore->needsGrid ? std::max(m_restore->earliest, m_gridSince + kSettle)
                                                    : m_restore->earliest;
            restore = secondsLeft(m_now, at);
        }
    }
    return QStringLiteral("grid=%1 input=%2 frequency=%3 output=%4 load=%5 battery=%6 charger=%7 temperature=%8 "
                          "test=%9 shutdown=%10 restore=%11 beeper=%12 fail=%13 stabilizer=%14 fault-voltage=%15")
        .arg(onOff(m_grid), QString::number(m_input, 'f', 1), QString::number(m_frequency, 'f', 1),
             onOff(m_outputOn), QString::number(m_load), QString::number(batteryVoltage(), 'f', 2),
             QLatin1String(stages[static_cast<int>(m_stage)]), QString::number(m_temperature, 'f', 1), test)
        .arg(m_shutdown ? secondsLeft(m_now, m_shutdown->at) : QStringLiteral("none"), restore,
             onOff(m_beeperEnabled), onOff(m_failure), onOff(m_stabilizer), onOff(m_faultKnown));
}

std::optional<SimTime> UpsModel::nextDeadline() const
{
    std::optional<SimTime> next;
    // Only times strictly after m_now count, so a deadline already reached never produces a
    // zero-length step.
    const auto consider = [&](SimTime t) {
        if (t > m_now && (!next || t < *next)) {
            next = t;
        }
    };
    if (m_test && m_test->until) {
        consider(*m_test->until);
    }
    if (m_shutdown) {
        consider(m_shutdown->at);
    }
    if (m_restore && !m_outputOn) {
        consider(m_restore->earliest);
        if (m_restore->needsGrid && m_grid) {
            consider(m_gridSince + kSettle);
        }
    }
    return next;
}

bool UpsModel::restoreDue() const
{
    if (!m_restore || m_outputOn || m_now < m_restore->earliest) {
        return false;
    }
    // Without needsGrid only the earliest time matters; with it the grid must also be present and
    // settled for kSettle.
    return !m_restore->needsGrid || (m_grid && m_now >= m_gridSince + kSettle);
}

void UpsModel::integrate(SimTime span)
{
    // Sub-steps of at most one second of battery time keep fast demos as smooth as real time.
    double seconds = std::chrono::duration<double>(span).count() * m_config.batterySpeed;
    while (seconds > 0) {
        const double step = std::min(seconds, 1.0);
        stepBattery(step);
        seconds -= step;
    }
}

void UpsModel::stepBattery(double seconds)
{
    if (onBattery()) {
        // Runtime from full to cut-off: an hour idle, ~17 min at 20 %, ~4.5 min at full load.
        const double load = std::clamp(m_load, 0, 150);
        // At load 20 the runtime is 3600 / 3.5 ≈ 1029 s, so the block falls about 0.0023 V per
        // second; the load is clamped to 0–150 first.
        const double runtimeSeconds = 60.0 * 60.0 / (1.0 + load / 8.0);
        const double rate = (kRestingFull - kCutOff) / runtimeSeconds;
        // At 11.0 V the factor is 2, doubling the drop rate.
        const double knee = m_block < 11.5 ? 1.0 + 2.0 * (11.5 - m_block) : 1.0; // the drop steepens near the end
        m_block -= rate * knee * seconds;
        // Under load the block sags below its resting voltage; coming off the charger it loses the surface charge.
        const double sagged = kRestingFull - 0.5 * load / 100.0;
        if (m_block > sagged) {
            // At load 20 the sag floor is 12.8 V; a block above it, e.g. at the float 13.6 V,
            // decays toward it with a 20 s time constant on top of the linear drain.
            m_block = sagged + (m_block - sagged) * std::exp(-seconds / kSurfaceSettleSeconds);
        }
        // The block never goes below cut-off, so applyDue sees exactly kCutOff and switches the
        // output off.
        m_block = std::max(m_block, kCutOff);
        return;
    }
    if (!m_grid) {
        return; // output off and no grid: nothing charges, nothing drains
    }
    switch (m_stage) {
    case ChargerStage::floating:
        if (m_block < kBulkBelow) {
            m_stage = ChargerStage::bulk;
            event(QStringLiteral("charger: bulk"));
            break;
        }
        // Above 13.0 V the block approaches 13.6 V exponentially, from above or below.
        m_block = kFloat + (m_block - kFloat) * std::exp(-seconds / kFloatSettleSeconds);
        break;
    case ChargerStage::bulk:
        m_block += kBulkRatePerSecond * seconds;
        if (m_block >= kAbsorption) {
            m_block = kAbsorption;
            m_stage = ChargerStage::absorption;
            m_absorptionLeft = kAbsorptionSeconds;
            event(QStringLiteral("charger: absorption"));
        }
        break;
    case ChargerStage::absorption:
        // Held at exactly 14.2 V for one hour of battery time, then back to float.
        m_block = kAbsorption;
        m_absorptionLeft -= seconds;
        if (m_absorptionLeft <= 0) {
            m_stage = ChargerStage::floating;
            event(QStringLiteral("charger: float"));
        }
        break;
    }
}

void UpsModel::applyDue()
{
    if (m_test) {
        if (batteryLow()) {
            endTest(QStringLiteral("battery low"));
        } else if (m_test->until && m_now >= *m_test->until) {
            endTest(QStringLiteral("finished"));
        }
    }
    if (m_shutdown && m_now >= m_shutdown->at) {
        const Shutdown shutdown = *m_shutdown;
        m_shutdown.reset();
        switchOutputOff(QStringLiteral("shutdown command"));
        // The output comes back kSettle after switching off, or after the requested restore delay,
        // and only with the grid present and settled.
        m_restore = Restore{shutdown.at + shutdown.restoreAfter.value_or(kSettle), true};
    }
    if (restoreDue()) {
        m_outputOn = true;
        m_restore.reset();
        event(QStringLiteral("output on"));
    }
    if (onBattery() && m_block <= kCutOff) {
        switchOutputOff(QStringLiteral("battery exhausted"));
        // After exhaustion the output returns only once the grid has been back for kSettle.
        m_restore = Restore{m_now, true};
    }
}

void UpsModel::startTest(std::optional<SimTime> until)
{
    // Units test only while they could go back to the grid at once.
    if (!m_grid || !m_outputOn) {
        event(QStringLiteral("test refused: %1").arg(m_grid ? "output off" : "no grid"));
        return;
    }
    // A new test replaces any running one, with a fresh end time.
    m_test = Test{until};
    event(until ? QStringLiteral("test started for %1 s").arg((*until - m_now).count() / 1000)
                : QStringLiteral("test started until battery low"));
}

void UpsModel::endTest(const QString &why)
{
    m_test.reset();
    event(QStringLiteral("test ended: %1").arg(why));
}

void UpsModel::switchOutputOff(const QString &why)
{
    if (m_test) {
        endTest(QStringLiteral("output off"));
    }
    if (m_outputOn) {
        m_outputOn = false;
        m_outputOffSince = m_now;
        event(QStringLiteral("output off: %1").arg(why));
    }
}

void UpsModel::cancelShutdownOrRestore()
{
    if (m_shutdown) {
        m_shutdown.reset();
        event(QStringLiteral("shutdown cancelled"));
    }
    if (!m_outputOn) {
        // Back on, but not sooner than a real unit would allow; an empty battery needs the grid.
        m_restore = Restore{std::max(m_now, m_outputOffSince + kSettle), m_block <= kCutOff};
        event(QStringLiteral("output back requested"));
        applyDue();
    }
}

void UpsModel::event(const QString &text)
{
    m_events.append(text);
}

} // namespace upsim
