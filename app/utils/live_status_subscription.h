#pragma once

#include "core/models/status_model.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class GetConnectionStateService;
class GetStatusService;

/** The states of a screen that shows live readings. */
enum class LiveState { loading, connected, disconnected };

/** "loading", "connected" or "disconnected". */
[[nodiscard]] QString liveStateName(LiveState state);

/**
 * A live screen's two subscriptions: the connection state (told at once when the UPS is not connected now, then
 * every change) and the readings. Both end with `close` or with the context object.
 */
class LiveStatusSubscription
{
public:
    LiveStatusSubscription(QObject *context, GetConnectionStateService &connection, GetStatusService &status,
                           std::function<void(bool)> onConnection,
                           std::function<void(const std::optional<StatusModel> &)> onReading);
    ~LiveStatusSubscription();

    LiveStatusSubscription(const LiveStatusSubscription &) = delete;
    LiveStatusSubscription &operator=(const LiveStatusSubscription &) = delete;

    void close();

private:
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_status;
};
