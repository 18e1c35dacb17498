/*
 * Names the live states and ties a screen's two callbacks to the connection and status services
 * for as long as this object lives. Both connections are made against `context`, so they also end
 * with it.
 */
#include "live_status_subscription.h"

#include "core/data/services/get_status/get_status_service.h"

QString liveStateName(LiveState state)
{
    switch (state) {
    case LiveState::connected: return QStringLiteral("connected");
    case LiveState::disconnected: return QStringLiteral("disconnected");
    case LiveState::loading: break;
    }
    return QStringLiteral("loading");
}

LiveStatusSubscription::LiveStatusSubscription(QObject *context, GetConnectionStateService &connection,
                                               GetStatusService &status, std::function<void(bool)> onConnection,
                                               std::function<void(const std::optional<StatusModel> &)> onReading)
{
    // Disconnected is reported before subscribing, so the screen need not wait for a change to
    // leave loading; when connected, nothing is sent here.
    if (!connection.isConnected()) {
        onConnection(false);
    }
    m_connection = connection.subscribe(context, onConnection);
    m_status = QObject::connect(&status, &GetStatusService::statusPublished, context, std::move(onReading));
}

LiveStatusSubscription::~LiveStatusSubscription()
{
    close();
}

void LiveStatusSubscription::close()
{
    QObject::disconnect(m_connection);
    QObject::disconnect(m_status);
}
