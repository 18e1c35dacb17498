#pragma once

#include <optional>

/** The automatic-shutdown settings as the settings screen handles them; a value is none when not stored. */
struct ShutdownEntity {
    std::optional<bool> isEnabled;
    std::optional<int> pcAwakeTime;   // minutes the computer keeps running on battery
    std::optional<int> upsAwakeTime;  // minutes of the UPS shutdown delay
    std::optional<int> showPopupTime; // seconds until the announcement

    /** False and three zeros: what the screen shows before loading. */
    [[nodiscard]] static ShutdownEntity empty() { return {false, 0, 0, 0}; }

    bool operator==(const ShutdownEntity &) const = default;
};

namespace ShutdownSettingsKeys {
inline constexpr const char *enabled = "is_shutdown_enabled_key";
inline constexpr const char *pcAwakeTime = "awake_time_key";
inline constexpr const char *upsAwakeTime = "shutdown_timer";
inline constexpr const char *showPopupTime = "shutdown_popup";
} // namespace ShutdownSettingsKeys
