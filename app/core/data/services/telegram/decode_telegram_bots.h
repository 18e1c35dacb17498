#pragma once

#include "telegram_models.h"

#include <QStringList>

/** The stored bot list: one JSON text per bot, in registration order. Throws InvalidArgumentError on bad text. */
[[nodiscard]] QList<BotModel> DecodeTelegramBots(const QStringList &stored);
[[nodiscard]] QStringList EncodeTelegramBots(const QList<BotModel> &bots);
