#pragma once

#include "telegram_models.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class LocalStorage;

/** Writes the channel switch (plain store) and the whole bot list (protected store). */
class SaveTelegramServiceImpl
{
public:
    SaveTelegramServiceImpl(std::shared_ptr<LocalStorage> localStorage, std::shared_ptr<LocalStorage> secureStorage);

    /** The model when both were written; none when a write failed. */
    [[nodiscard]] QCoro::Task<std::optional<TelegramModel>> call(TelegramModel model);

private:
    std::shared_ptr<LocalStorage> m_local;
    std::shared_ptr<LocalStorage> m_secure;
};
