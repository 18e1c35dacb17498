/*
 * Estimates battery charge from status readings. The constructor loads a learned final-phase
 * length and the rated battery voltage, then runs handleReading for every published status. Each
 * reading scales the voltage to one 12 V block and then does one of four things: sets the first
 * estimate, enters the timer-driven float verification, enters the 14.2 V final phase, or, on a
 * switch between grid and battery, resets smoothing and picks calibrating or recharging. The
 * state's routine then updates m_charge. value() combines m_charge with m_reference so the shown
 * charge does not move against the charging direction.
 */
#include "battery_charge_service_impl.h"

#include "battery_curves.h"

#include "core/data/services/brisko/brisko_service.h"
#include "core/data/services/get_status/get_status_service.h"
#include "core/data/services/local_storage/local_storage.h"
#include "core/platform/log_categories.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace BatteryCurves;
using namespace std::chrono_literals;

namespace {

constexpr double kFloatLow = 13.5;
constexpr double kFloatHigh = 13.6;
constexpr double kFinalPhaseVoltage = 14.2;

// Both ends are inclusive: 13.5 and 13.6 count, 13.61 does not.
bool atFloat(double v)
{
    return v >= kFloatLow && v <= kFloatHigh;
}

// The storage handle is taken by value, so the detached write keeps its own reference to the
// storage.
QCoro::Task<> storePeakMinutes(std::shared_ptr<LocalStorage> storage, qint64 minutes)
{
    try {
        auto write = storage->set(BatteryChargeServiceImpl::kPeakDurationKey, minutes);
        co_await write;
    } catch (const std::exception &e) {
        qCWarning(lcStatus) << "cannot store the length of the final charging phase:" << e.what();
    }
}

} // namespace

BatteryChargeServiceImpl::BatteryChargeServiceImpl(std::shared_ptr<LocalStorage> storage,
                                                   std::shared_ptr<GetStatusService> status,
                                                   std::shared_ptr<GetSpecsService> specs,
                                                   std::shared_ptr<Clock> clock, QObject *parent)
    : QObject(parent), m_storage(std::move(storage)), m_status(std::move(status)), m_specs(std::move(specs)),
      m_clock(std::move(clock))
{
    (void)initialise();
    connect(m_status.get(), &GetStatusService::statusPublished, this, [this](const std::optional<StatusModel> &s) {
        // Publications without a status are ignored.
        if (s) {
            (void)handleReading(*s);
        }
    });
}

BatteryChargeServiceImpl::~BatteryChargeServiceImpl()
{
    cancelTimer(m_verificationTimer);
    cancelTimer(m_incrementTimer);
}

std::optional<double> BatteryChargeServiceImpl::value() const
{
    if (!m_charge && !m_reference) {
        return std::nullopt;
    }
    // Until a per-state estimate exists, the reference alone is shown.
    if (!m_charge) {
        return roundTo(*m_reference, 2);
    }
    // Never shown moving against the direction of charge since the last change between grid and battery.
    if (m_reference && ((m_charging && *m_charge < *m_reference) || (!m_charging && *m_charge > *m_reference))) {
        // Example: while charging, a reference of 60 and a charge of 58 show 60.
        return roundTo(*m_reference, 2);
    }
    // Only the displayed value is capped at 100. m_charge itself can exceed it when the recharge
    // curve does.
    return *m_charge >= 100 ? 100 : roundTo(*m_charge, 2);
}

QCoro::Task<> BatteryChargeServiceImpl::initialise()
{
    QPointer<BatteryChargeServiceImpl> self(this);
    std::optional<qint64> minutes;
    try {
        auto read = m_storage->get<qint64>(kPeakDurationKey);
        // A missing or unreadable key leaves minutes empty, and finalPhaseIncrement then uses its
        // default step.
        minutes = co_await read;
    } catch (const std::exception &e) {
        qCDebug(lcStatus) << "no learned final-phase length:" << e.what();
    }
    if (!self) {
        co_return;
    }
    // Example: a stored 60 minutes gives (100 − 71.945) / 60 ≈ 0.4676 percent per tick.
    m_incrementBattery = BatteryCurves::finalPhaseIncrement(minutes);
    co_await fetchRating();
}

QCoro::Task<> BatteryChargeServiceImpl::fetchRating()
{
    QPointer<BatteryChargeServiceImpl> self(this);
    std::optional<SpecsModel> specs;
    try {
        auto query = m_specs->call();
        specs = co_await query;
    } catch (const std::exception &) {
        co_return; // asked again with the next reading
    }
    // A rating of 0 V cannot scale anything: it counts as no rating.
    if (self && specs && specs->batteryVoltage > 0) {
        m_ratedVoltage = specs->batteryVoltage;
    }
}

QCoro::Task<> BatteryChargeServiceImpl::handleReading(StatusModel status)
{
    QPointer<BatteryChargeServiceImpl> self(this);
    // This is recorded before anything below changes the charge, so previousValue holds even when
    // the method returns early.
    m_previousValue = value();
    // Readings that arrive before a positive rating is known are dropped, and each one retries the
    // query.
    if (!m_ratedVoltage) {
        co_await fetchRating();
        if (!self || !m_ratedVoltage) {
            co_return; // without a rating the reading cannot be read
        }
    }
    // Example: a 48 V rated unit reporting 54 V gives 54 / 4 = 13.5 V per block.
    const double v = status.batteryVoltage / (*m_ratedVoltage / 12);
    m_lastVoltage = v;
    // A grid failure or a running test counts as not charging.
    const bool charging = !status.gridFailure() && !status.isTestInProgress();
    const int load = status.power;
    // When this holds, discharging uses 10.2 V, where dischargeValue gives 0.
    const bool outputOff = status.outputVoltage <= 10 && status.inputVoltage == 0;

    if (m_starting) {
        firstReading(charging, load, v);
        co_return;
    }
    // An empty optional compares as less than 100. The state check keeps each following reading at
    // float from restarting verification.
    if (charging && atFloat(v) && m_charge < 100 && m_state != ChargeState::verifying) {
        m_state = ChargeState::verifying;
        startVerification();
        co_return;
    }
    if (charging && v == kFinalPhaseVoltage && m_charge < 100 && m_state != ChargeState::incrementing) {
        m_state = ChargeState::incrementing;
        // fill only overwrites samples already in the window with 14.2. It adds none.
        std::fill(m_window.begin(), m_window.end(), kFinalPhaseVoltage);
        startFinalPhase();
        co_return;
    }
    if (charging != m_charging) {
        // On a switch, the current shown value becomes both reference and charge, so the display
        // continues from where it was.
        m_reference = value();
        m_charge = value();
        // stateChange reads the old m_state before it is replaced.
        m_state = stateChange(charging, load, v);
    }
    switch (m_state) {
    case ChargeState::calibrating: calibration(v); break;
    case ChargeState::recharging: recharging(v); break;
    case ChargeState::discharging: discharging(outputOff, load, v); break;
    case ChargeState::verifying:
    case ChargeState::incrementing: break; // their timers move the charge
    }
}

void BatteryChargeServiceImpl::firstReading(bool charging, int load, double v)
{
    // The window length follows the load: 0 % gives 100 samples, 50 % gives 50, 100 % gives 10.
    m_maximumSamples = BatteryCurves::maximumSamples(load);
    double estimate;
    if (charging) {
        m_state = ChargeState::recharging;
        // On the grid at float the battery is taken as full. Otherwise the recharge curve decides.
        estimate = atFloat(v) ? 100 : rechargeValue(v);
    } else {
        estimate = dischargeValue(v);
        m_state = ChargeState::calibrating;
    }
    m_lastMean = v;
    m_starting = false;
    m_reference = estimate;
    m_charge = estimate;
    m_charging = charging;
}

ChargeState BatteryChargeServiceImpl::stateChange(bool charging, int load, double v)
{
    const bool wasOnGrid = m_state == ChargeState::verifying || m_state == ChargeState::incrementing
        || m_state == ChargeState::recharging;
    m_lastMean = v;
    m_window.clear();
    m_maximumSamples = BatteryCurves::maximumSamples(load);
    cancelTimer(m_incrementTimer);
    m_charging = charging;
    // Leaving any grid state starts discharge with calibrating. Leaving calibrating or discharging
    // starts recharging.
    return wasOnGrid ? ChargeState::calibrating : ChargeState::recharging;
}

void BatteryChargeServiceImpl::calibration(double v)
{
    // The reading that finds the window full is not added; it only triggers the outlier check.
    if (static_cast<int>(m_window.size()) < m_maximumSamples) {
        m_window.push_back(v);
        return;
    }
    const double m = *mean(m_window);
    std::vector<double> kept;
    std::copy_if(m_window.begin(), m_window.end(), std::back_inserter(kept),
                 [m](double e) { return std::abs(e - m) <= 0.5; });
    if (kept.size() == m_window.size()) {
        m_state = ChargeState::discharging;
        // This target is what discharging walks m_charge down to.
        m_dischargeTarget = roundTo(dischargeValue(*mean(kept)), 2);
    } else {
        m_window.clear(); // an outlier: calibrate again
    }
}

void BatteryChargeServiceImpl::discharging(bool outputOff, int load, double v)
{
    double u = 10.2; // output off: the battery is spent
    if (!outputOff) {
        m_maximumSamples = BatteryCurves::maximumSamples(load);
        // Between 10.2 and 11 V, unless full load already gives 10 samples, the window shrinks to
        // 2 so the steep end of the curve is followed closely. A drop of 0.2 V below the last mean
        // restarts the window.
        if (v >= 10.2 && v <= 11 && m_maximumSamples != 10) {
            m_maximumSamples = 2;
            if (m_lastMean - v >= 0.2) {
                m_window.clear();
                m_lastMean = v;
            }
        }
        // The mean is taken before the new sample enters the sliding window.
        const double m = mean(m_window).value_or(v);
        if (static_cast<int>(m_window.size()) < m_maximumSamples) {
            m_window.push_back(v);
            return;
        }
        m_window.erase(m_window.begin());
        m_window.push_back(v);
        // The smoothed voltage never rises while discharging.
        if (m > m_lastMean) {
            u = m_lastMean;
        } else {
            m_lastMean = m;
            u = roundTo(m, 4);
        }
    }
    const double d = dischargeValue(u);
    if (m_dischargeTarget && m_charge && *m_dischargeTarget < *m_charge) {
        *m_charge -= 1; // walk down to what the calibration found, one step a reading
    } else {
        m_charge = std::min(roundTo(d, 2), 100.0);
    }
}

void BatteryChargeServiceImpl::recharging(double v)
{
    m_window.push_back(v);
    const double m = *mean(m_window);
    // The mean includes the newest sample before trimming, so it can span one sample more than
    // m_maximumSamples.
    if (static_cast<int>(m_window.size()) > m_maximumSamples) {
        m_window.erase(m_window.begin());
    }
    // The smoothed voltage never falls while recharging.
    double u = m_lastMean;
    if (m >= m_lastMean) {
        m_lastMean = m;
        u = roundTo(m, 4);
    }
    // Once the charge is full it stays at 100 for the rest of recharging.
    if (m_charge && *m_charge >= 100) {
        m_charge = 100;
        return;
    }
    const double r = rechargeValue(u);
    // After verification saw a voltage above float, this floor stops the curve from pulling the
    // charge below what verification reached.
    if (m_rechargeFloor && r < *m_rechargeFloor) {
        return;
    }
    m_charge = roundTo(r, 2);
}

void BatteryChargeServiceImpl::startVerification()
{
    m_rechargeFloor.reset();
    cancelTimer(m_verificationTimer);
    m_verificationTimer = m_clock->periodic(20s, this, [this] { verificationTick(); });
}

void BatteryChargeServiceImpl::verificationTick()
{
    if (m_state == ChargeState::calibrating || m_state == ChargeState::discharging) {
        cancelTimer(m_verificationTimer);
        return;
    }
    if (m_lastVoltage > kFloatHigh) {
        m_state = ChargeState::recharging;
        m_rechargeFloor = m_charge;
        cancelTimer(m_verificationTimer);
        return;
    }
    // Example: starting from 0, the step of 0.22184 needs about 225 ticks, roughly 75 minutes, to
    // pass 49.8432.
    const double next = m_charge.value_or(0) + verificationStep(m_charge.value_or(0));
    if (next >= 100) {
        m_charge = 100;
        m_state = ChargeState::recharging;
        cancelTimer(m_verificationTimer);
        return;
    }
    m_charge = next;
}

void BatteryChargeServiceImpl::startFinalPhase()
{
    m_finalPhaseStart = m_clock->now();
    // A running increment timer is kept, but the phase start time is reset.
    if (m_incrementTimer == 0) {
        m_incrementTimer = m_clock->periodic(60s, this, [this] { finalPhaseTick(); });
    }
}

void BatteryChargeServiceImpl::finalPhaseTick()
{
    const double top = roundTo(rechargeValue(kFinalPhaseVoltage), 2); // 71.95
    const double charge = m_charge.value_or(0);
    // Below the 14.2 V recharge value, the charge climbs 1 point per minute.
    if (charge < top) {
        m_charge = charge + 1;
        return;
    }
    // Reaching float after the top ends the phase. The charge becomes 100, and the phase length in
    // minutes is stored for the next start.
    if (atFloat(m_lastVoltage)) {
        if (m_incrementTimer != 0) {
            cancelTimer(m_incrementTimer);
            m_charge = 100;
            const qint64 minutes = m_finalPhaseStart.secsTo(m_clock->now()) / 60;
            (void)storePeakMinutes(m_storage, minutes);
        }
        return;
    }
    // The cap of 99 leaves a full charge to be reached only through float.
    m_charge = std::min(charge + m_incrementBattery, 99.0);
}

void BatteryChargeServiceImpl::cancelTimer(Clock::TimerId &timer)
{
    // Id 0 means no timer, so cancelling twice does nothing.
    if (timer != 0) {
        m_clock->cancel(timer);
        timer = 0;
    }
}
