#pragma once

#include <optional>

/** The estimated battery charge in percent, as screens show it and recordings store it. */
class BatteryChargeService
{
public:
    virtual ~BatteryChargeService() = default;

    /** The estimate, none until it is known. */
    [[nodiscard]] virtual std::optional<double> value() const = 0;
    /** `value` as it was before the latest reading was handled. */
    [[nodiscard]] virtual std::optional<double> previousValue() const = 0;
};
