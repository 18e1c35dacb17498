#pragma once

#include "status_exporting_model.h"
#include "status_recording_model.h"

#include <QString>

#include <QCoroTask>

#include <memory>

class LocalStorage;

/**
 * A feature switch kept in its own boolean settings key, with a cached copy for screens that need it at once.
 * The key is read when the service is made (missing: false); `update` writes it, so its observers hear of it.
 */
class EnabledStateService
{
public:
    EnabledStateService(std::shared_ptr<LocalStorage> storage, QString key);
    virtual ~EnabledStateService() = default;

    [[nodiscard]] bool isEnabled() const { return m_state->enabled; }
    [[nodiscard]] const QString &key() const { return m_key; }

    /** Writes the key (observers notified), then caches the value. A failed write changes nothing. */
    [[nodiscard]] QCoro::Task<> update(bool value);

private:
    struct State {
        bool enabled = false;
        bool written = false; // an update came before the initial read finished: the read is stale
    };
    static QCoro::Task<> read(std::shared_ptr<LocalStorage> storage, QString key, std::shared_ptr<State> state);

    std::shared_ptr<LocalStorage> m_storage;
    QString m_key;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

/** Whether the custom status recording settings are in force. */
class StatusRecordingEnabledStateService final : public EnabledStateService
{
public:
    explicit StatusRecordingEnabledStateService(std::shared_ptr<LocalStorage> storage)
        : EnabledStateService(std::move(storage), StatusRecordingKeys::enabled)
    {
    }
};

/** Whether the automatic export is on. */
class StatusExportingEnabledStateService final : public EnabledStateService
{
public:
    explicit StatusExportingEnabledStateService(std::shared_ptr<LocalStorage> storage)
        : EnabledStateService(std::move(storage), StatusExportingKeys::enabled)
    {
    }
};

/** Whether e-mail alerts are on. */
class EmailAlertsEnabledStateService final : public EnabledStateService
{
public:
    explicit EmailAlertsEnabledStateService(std::shared_ptr<LocalStorage> storage)
        : EnabledStateService(std::move(storage), QStringLiteral("email_alerts_enabled_key"))
    {
    }
};
