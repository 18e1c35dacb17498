#pragma once

#include "battery_charge_service.h"

#include "core/models/status_model.h"
#include "core/platform/clock.h"

#include <QDateTime>
#include <QObject>

#include <QCoroTask>

#include <memory>
#include <vector>

class GetSpecsService;
class GetStatusService;
class LocalStorage;

enum class ChargeState { calibrating, verifying, incrementing, recharging, discharging };

/**
 * Estimates the battery charge from the battery voltage of each reading: normalised to one 12 V block, smoothed
 * over a window that shortens with the load, turned into percent by a discharge and a recharge curve, and never
 * moved against the direction of charge. On the grid, the float voltage (13.5–13.6 V) and the final phase at
 * 14.2 V advance the charge on timers; the length of the final phase is learned from one full charge to the next.
 */
class BatteryChargeServiceImpl final : public QObject, public BatteryChargeService
{
    Q_OBJECT

public:
    static inline const QString kPeakDurationKey = QStringLiteral("battery_peak_duration_key");

    BatteryChargeServiceImpl(std::shared_ptr<LocalStorage> storage, std::shared_ptr<GetStatusService> status,
                             std::shared_ptr<GetSpecsService> specs, std::shared_ptr<Clock> clock,
                             QObject *parent = nullptr);
    ~BatteryChargeServiceImpl() override;

    [[nodiscard]] std::optional<double> value() const override;
    [[nodiscard]] std::optional<double> previousValue() const override { return m_previousValue; }

    // For tests and diagnostics.
    [[nodiscard]] ChargeState state() const { return m_state; }
    [[nodiscard]] std::optional<double> charge() const { return m_charge; }
    [[nodiscard]] int maximumSamples() const { return m_maximumSamples; }
    [[nodiscard]] std::optional<double> dischargeTarget() const { return m_dischargeTarget; }
    [[nodiscard]] double finalPhaseIncrement() const { return m_incrementBattery; }

    /** Handles one reading; the status publication calls it for each one. */
    QCoro::Task<> handleReading(StatusModel status);

private:
    QCoro::Task<> initialise();
    QCoro::Task<> fetchRating();
    void firstReading(bool charging, int load, double v);
    ChargeState stateChange(bool charging, int load, double v);
    void calibration(double v);
    void discharging(bool outputOff, int load, double v);
    void recharging(double v);
    void startVerification();
    void verificationTick();
    void startFinalPhase();
    void finalPhaseTick();
    void cancelTimer(Clock::TimerId &timer);

    std::shared_ptr<LocalStorage> m_storage;
    std::shared_ptr<GetStatusService> m_status;
    std::shared_ptr<GetSpecsService> m_specs;
    std::shared_ptr<Clock> m_clock;

    std::optional<double> m_charge;
    std::optional<double> m_previousValue;
    std::optional<double> m_rechargeFloor;
    std::optional<double> m_reference;
    std::optional<double> m_dischargeTarget;
    std::vector<double> m_window;
    double m_incrementBattery = 0.3816;
    double m_lastVoltage = 0;
    double m_lastMean = 0;
    std::optional<double> m_ratedVoltage;
    int m_maximumSamples = 100;
    bool m_charging = true;
    bool m_starting = true;
    ChargeState m_state = ChargeState::recharging;
    Clock::TimerId m_verificationTimer = 0;
    Clock::TimerId m_incrementTimer = 0;
    QDateTime m_finalPhaseStart;
};
