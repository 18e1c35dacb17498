#pragma once

#include "core/data/services/shutdown/shutdown_entity.h"

#include <QCoroTask>

#include <memory>

class LocalStorage;

/** Reads the four automatic-shutdown settings together. */
class LoadSettingsFromLocalStorage
{
public:
    explicit LoadSettingsFromLocalStorage(std::shared_ptr<LocalStorage> storage) : m_storage(std::move(storage)) {}
    /** Each stored value, or none; a failing store throws. */
    [[nodiscard]] QCoro::Task<ShutdownEntity> call();

private:
    std::shared_ptr<LocalStorage> m_storage;
};

/** Writes the four automatic-shutdown settings; each write tells the automatic shutdown at once. */
class SaveSettingsToLocalStorage
{
public:
    explicit SaveSettingsToLocalStorage(std::shared_ptr<LocalStorage> storage) : m_storage(std::move(storage)) {}
    /** True when every write succeeded; a none value removes its key. */
    [[nodiscard]] QCoro::Task<bool> call(ShutdownEntity settings);

private:
    std::shared_ptr<LocalStorage> m_storage;
};
