#pragma once

#include <optional>
#include <vector>

/** The fitted curves of the charge estimate; x is a battery voltage normalised to one 12 V block. */
namespace BatteryCurves {

/** Charge (%) from the voltage under discharge. */
[[nodiscard]] double dischargeValue(double x);
/** Charge (%) from the voltage while charging. */
[[nodiscard]] double rechargeValue(double x);
/** How many readings the smoothing window holds at a load of `load` %: 100 idle, 50 at half load, 10 at full. */
[[nodiscard]] int maximumSamples(int load);
/** The charge added by one verification tick at 13.5–13.6 V, by the current charge. */
[[nodiscard]] double verificationStep(double charge);
/** % per minute of the final charging phase, learned from how long the last one took; the default without. */
[[nodiscard]] double finalPhaseIncrement(std::optional<long long> peakMinutes);
[[nodiscard]] std::optional<double> mean(const std::vector<double> &window);
[[nodiscard]] double roundTo(double value, int decimals);

} // namespace BatteryCurves
