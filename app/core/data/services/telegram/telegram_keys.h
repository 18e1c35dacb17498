#pragma once

namespace TelegramKeys {
/** Protected store: the registered bots, each as JSON text. */
inline constexpr auto botList = "telegram_bot_list";
/** Plain store: the channel switch. */
inline constexpr auto enabled = "is_telegram_enabled_key";
inline constexpr int maxBots = 4;
} // namespace TelegramKeys
