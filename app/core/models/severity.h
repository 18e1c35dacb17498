#pragma once

#include "power_source.h"
#include "status_model.h"

#include <QString>

/** How grave a reading is, in rising order. */
enum class Severity { none, alert, danger };

/** A value with its severity; it reads as its value. */
template <class T>
struct WithSeverity {
    T value{};
    Severity severity = Severity::none;

    bool operator==(const WithSeverity &) const = default;
};

/** The thresholds of each live reading. Values are rounded half away from zero unless said otherwise. */
namespace SeverityUtils {

[[nodiscard]] int rounded(double value);

/** Alert while the stabilizer acts, danger on a grid failure. */
[[nodiscard]] WithSeverity<int> inputVoltage(bool stabilizerActive, bool gridFailure, double inputVoltage);
[[nodiscard]] WithSeverity<int> outputVoltage(double outputVoltage);
/** None up to 70 %, alert from 71 to 89, danger from 90. */
[[nodiscard]] WithSeverity<int> power(int load);
/** At or beyond 58/62 Hz: danger on a grid failure, else alert. */
[[nodiscard]] WithSeverity<int> frequency(bool gridFailure, double frequency);
/** On the grid always none; on battery the unrounded charge decides: none from 50, danger at or below 15. */
[[nodiscard]] WithSeverity<int> battery(bool onGrid, double charge);
[[nodiscard]] WithSeverity<int> temperature(double temperature);
[[nodiscard]] WithSeverity<bool> gridFailure(bool failure);
/** Overload only when the load is at least 101 % and the UPS is shutting down. */
[[nodiscard]] WithSeverity<bool> overload(int load, bool turningOff);
[[nodiscard]] WithSeverity<bool> outOfBattery(double charge);
[[nodiscard]] WithSeverity<PowerSource> powerSource(bool testInProgress, bool gridFailure, double inputVoltage);
[[nodiscard]] WithSeverity<bool> internetConnected(bool connected);

} // namespace SeverityUtils

/** Every reading of a status with its severity. */
struct StatusSeverity {
    WithSeverity<int> inputVoltage;
    WithSeverity<int> outputVoltage;
    WithSeverity<int> power;
    WithSeverity<int> frequency;
    WithSeverity<int> battery;
    WithSeverity<int> temperature;
    WithSeverity<bool> gridFailure;
    WithSeverity<bool> overload;
    WithSeverity<bool> outOfBattery;
    WithSeverity<bool> criticalFailure;

    /** The reading must carry its battery charge. */
    [[nodiscard]] static StatusSeverity fromStatusModel(const StatusModel &model);

    bool operator==(const StatusSeverity &) const = default;
};
