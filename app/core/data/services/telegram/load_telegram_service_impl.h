#pragma once

#include "telegram_models.h"

#include "core/data/services/alerts/alert_selection.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class LocalStorage;

/** What the Telegram settings screen starts from. */
struct TelegramPageData {
    TelegramModel model;
    AlertSelection alerts;
    /** Set when loading failed; the rest then holds the defaults. */
    std::optional<QString> error;
};

class LoadTelegramServiceImpl
{
public:
    static constexpr auto loadError = "Erro ao carregar dados da página, por favor tente novamente.";

    LoadTelegramServiceImpl(std::shared_ptr<LocalStorage> localStorage, std::shared_ptr<LocalStorage> secureStorage);

    [[nodiscard]] QCoro::Task<TelegramPageData> call();

private:
    std::shared_ptr<LocalStorage> m_local;
    std::shared_ptr<LocalStorage> m_secure;
};
