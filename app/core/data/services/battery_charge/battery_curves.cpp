/*
 * Piecewise curves that turn a per-block battery voltage into a charge percent for discharge and
 * for recharge. The same file gives the load-based window length, the verification step table, the
 * learned final-phase step and a mean that is empty for an empty window.
 */
#include "battery_curves.h"

#include <cmath>
#include <numeric>

namespace BatteryCurves {

double roundTo(double value, int decimals)
{
    // Example: roundTo(71.9449, 2) gives 71.94.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

double dischargeValue(double x)
{
    // Above 13 V the battery is full, from 11.1 to 13 V a sine applies, above 10.2 V a cubic, and
    // at or below 10.2 V it is empty.
    if (x > 13) {
        return 100;
    }
    if (x >= 11.1) {
        return 51.2945 * std::sin(1.3335 * x + 3.245) + 48.8687;
    }
    if (x > 10.2) {
        return 0.0187 * x * x * x + 0.2966 * x * x - 0.1989 * x - 48.436;
    }
    return 0;
}

double rechargeValue(double x)
{
    const double l = roundTo(std::log(x), 9);
    if (x > 12.7) {
        return 616.6167 * l - 1564.0877;
    }
    if (x >= 12.6) {
        return 189.9493 * l - 479.5201;
    }
    // Below 12.6 V the recharge curve stays flat at 1.
    return 1;
}

int maximumSamples(int load)
{
    // A load outside 0–100 gets a 5-sample window.
    if (load < 0 || load > 100) {
        return 5;
    }
    const double p = load;
    return static_cast<int>(
        std::round(3.8658e-7 * p * p * p * p - 2.2855e-5 * p * p * p - 0.0012 * p * p - 0.9306 * p + 99.6361));
}

double verificationStep(double charge)
{
    // The bounds are the recharge values of 13.7, 13.8, 13.9, 14.0 and 14.1 V.
    if (charge < 49.8432) {
        return 0.22184;
    }
    if (charge < 54.3268) {
        return 0.266208;
    }
    if (charge < 58.779) {
        return 0.399312;
    }
    if (charge < 63.1991) {
        return 0.488048;
    }
    if (charge < 67.5879) {
        return 0.576784;
    }
    return 1;
}

double finalPhaseIncrement(std::optional<long long> peakMinutes)
{
    if (!peakMinutes || *peakMinutes <= 0) {
        return 0.3816;
    }
    // Example: 60 minutes gives (100 − 71.945) / 60, rounded to 0.4676.
    return roundTo((100 - (616.6167 * std::log(14.2) - 1564.0877)) / static_cast<double>(*peakMinutes), 4);
}

std::optional<double> mean(const std::vector<double> &window)
{
    if (window.empty()) {
        return std::nullopt;
    }
    return std::accumulate(window.begin(), window.end(), 0.0) / static_cast<double>(window.size());
}

} // namespace BatteryCurves
