#pragma once

#include <optional>

/** Whether the computer reaches the internet, as the status dashboard shows it. */
class InternetConnectionService
{
public:
    virtual ~InternetConnectionService() = default;

    /** None until the first answer of the reachability check. */
    [[nodiscard]] virtual std::optional<bool> isConnected() const = 0;
    /** Ends the subscription to the reachability check. */
    virtual void close() = 0;
};
