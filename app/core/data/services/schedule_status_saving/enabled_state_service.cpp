/*
 * Caches one boolean setting. Construction starts a read that falls back to false when the key is
 * missing, and update writes storage before it changes the cache. Both coroutines hold the shared
 * State, so a read that finishes late still has it.
 */
#include "enabled_state_service.h"

#include "core/data/services/local_storage/local_storage.h"
#include "core/platform/log_categories.h"

EnabledStateService::EnabledStateService(std::shared_ptr<LocalStorage> storage, QString key)
    : m_storage(std::move(storage)), m_key(std::move(key))
{
    read(m_storage, m_key, m_state);
}

QCoro::Task<> EnabledStateService::read(std::shared_ptr<LocalStorage> storage, QString key,
                                        std::shared_ptr<State> state)
{
    try {
        auto reading = storage->get<bool>(key);
        const std::optional<bool> value = co_await reading;
        // An update that has already completed wins over this older value.
        if (!state->written) {
            state->enabled = value.value_or(false);
        }
    } catch (const std::exception &e) {
        qCWarning(lcExport) << "switch" << key << "not read:" << e.what();
    }
}

QCoro::Task<> EnabledStateService::update(bool value)
{
    std::shared_ptr<State> state = m_state;
    auto writing = m_storage->set(m_key, value);
    co_await writing;
    state->enabled = value;
    state->written = true;
}
