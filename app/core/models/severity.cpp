/*
 * Grades a UPS status reading, one reading at a time. Each SeverityUtils function rounds its value
 * and compares it against fixed thresholds, and StatusSeverity::fromStatusModel feeds every
 * function from the fields and status bits of one StatusModel. The functions are pure and share no
 * state.
 */
#include "severity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace SeverityUtils {

// NaN maps to 0, and infinities or out-of-range values clamp to INT_MIN or INT_MAX before the
// cast. Example: 229.5 gives 230 and -0.5 gives -1.
int rounded(double value)
{
    // A reply that passes the status form may still carry any number of digits (line noise): saturate, since
    // converting a value beyond int is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::round(value), lowest, highest)); // std::round takes halves away from zero
}

WithSeverity<int> inputVoltage(bool stabilizerActive, bool gridFailure, double inputVoltage)
{
    // The stabilizer bit wins over a grid failure: with both set the result is alert, not danger.
    const Severity s = stabilizerActive ? Severity::alert : gridFailure ? Severity::danger : Severity::none;
    return {rounded(inputVoltage), s};
}

WithSeverity<int> outputVoltage(double outputVoltage)
{
    return {rounded(outputVoltage), Severity::none};
}

WithSeverity<int> power(int load)
{
    // The load is already an int and is graded as it is, without rounding.
    return {load, load >= 90 ? Severity::danger : load >= 71 ? Severity::alert : Severity::none};
}

WithSeverity<int> frequency(bool gridFailure, double frequency)
{
    const int f = rounded(frequency);
    // The bounds are inclusive and tested after rounding: 58.4 rounds to 58 and is out of range,
    // while 58.6 rounds to 59 and is not.
    if (f <= 58 || f >= 62) {
        return {f, gridFailure ? Severity::danger : Severity::alert};
    }
    return {f, Severity::none};
}

WithSeverity<int> battery(bool onGrid, double charge)
{
    // The thresholds compare the unrounded charge while the reported value is rounded. On battery,
    // 49.6 is alert yet reports 50, and 15.2 is alert yet reports 15.
    if (onGrid || charge >= 50) {
        return {rounded(charge), Severity::none};
    }
    return {rounded(charge), charge > 15 ? Severity::alert : Severity::danger};
}

WithSeverity<int> temperature(double temperature)
{
    const int t = rounded(temperature);
    // Graded on the rounded value, so 74.5 becomes 75 and is alert.
    return {t, t >= 95 ? Severity::danger : t >= 75 ? Severity::alert : Severity::none};
}

WithSeverity<bool> gridFailure(bool failure)
{
    return {failure, failure ? Severity::danger : Severity::none};
}

WithSeverity<bool> overload(int load, bool turningOff)
{
    // Both conditions are needed: a load of 150 while the UPS is not shutting down gives none.
    const bool overloaded = load >= 101 && turningOff;
    return {overloaded, overloaded ? Severity::danger : Severity::none};
}

WithSeverity<bool> outOfBattery(double charge)
{
    // Compares the rounded charge: 5.4 rounds to 5 and counts as out, while 5.5 rounds to 6 and
    // does not.
    const bool out = rounded(charge) <= 5;
    return {out, out ? Severity::danger : Severity::none};
}

WithSeverity<PowerSource> powerSource(bool testInProgress, bool gridFailure, double inputVoltage)
{
    // Only a grid failure raises the severity; a test in progress or a zero input voltage alone
    // reports battery with none.
    const PowerSource source =
        gridFailure || testInProgress || inputVoltage == 0 ? PowerSource::battery : PowerSource::powerGrid;
    return {source, gridFailure ? Severity::danger : Severity::none};
}

WithSeverity<bool> internetConnected(bool connected)
{
    return {connected, connected ? Severity::none : Severity::danger};
}

} // namespace SeverityUtils

StatusSeverity StatusSeverity::fromStatusModel(const StatusModel &m)
{
    // Throws before any grading, because both battery and outOfBattery dereference the charge.
    if (!m.batteryCharge) {
        throw std::invalid_argument("StatusSeverity::fromStatusModel: the reading has no battery charge");
    }
    // The initializers follow the member order of StatusSeverity. criticalFailure reuses the
    // gridFailure grader with the failure bit, so any general failure is danger. The battery grade
    // treats every battery source (grid failure, test, or zero input voltage) as not on the grid.
    return {
        SeverityUtils::inputVoltage(m.isStabilizerActive(), m.gridFailure(), m.inputVoltage),
        SeverityUtils::outputVoltage(m.outputVoltage),
        SeverityUtils::power(m.power),
        SeverityUtils::frequency(m.gridFailure(), m.frequency),
        SeverityUtils::battery(m.powerSource() == PowerSource::powerGrid, *m.batteryCharge),
        SeverityUtils::temperature(m.temperature),
        SeverityUtils::gridFailure(m.gridFailure()),
        SeverityUtils::overload(m.power, m.isTurningOff()),
        SeverityUtils::outOfBattery(*m.batteryCharge),
        SeverityUtils::gridFailure(m.hasFailure()),
    };
}
