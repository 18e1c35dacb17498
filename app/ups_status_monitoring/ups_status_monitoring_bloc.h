#pragma once

#include "ups_status_monitoring_model.h"

#include "utils/live_status_subscription.h"

#include <QObject>

#include <memory>
#include <optional>

class BatteryChargeService;
class GetConnectionStateService;
class GetStatusService;
class InternetConnectionService;

/**
 * The start screen's state: loading until a reading, the battery estimate and the internet flag are all known,
 * then connected with the model of every reading; disconnected while the UPS is away, loading again when it returns.
 */
class UpsStatusMonitoringBloc final : public QObject
{
    Q_OBJECT
    /** "loading", "connected" or "disconnected". */
    Q_PROPERTY(QString state READ stateName NOTIFY stateChanged)
    /** The eight cards of the connected state (see `dashboardCards`); empty otherwise. */
    Q_PROPERTY(QVariantList cards READ cards NOTIFY stateChanged)

public:
    using State = LiveState;

    UpsStatusMonitoringBloc(std::shared_ptr<GetConnectionStateService> connection,
                            std::shared_ptr<GetStatusService> status, std::shared_ptr<BatteryChargeService> battery,
                            std::shared_ptr<InternetConnectionService> internet, QObject *parent = nullptr);
    ~UpsStatusMonitoringBloc() override;

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] QString stateName() const { return liveStateName(m_state); }
    [[nodiscard]] const std::optional<UpsStatusMonitoringModel> &model() const { return m_model; }
    [[nodiscard]] QVariantList cards() const;

    // The events.
    void connected();
    void disconnected();
    void updateStatus(const std::optional<StatusModel> &status);

    /** The route was left: no more events. */
    void close();

signals:
    void stateChanged();

private:
    void emitState(State state, std::optional<UpsStatusMonitoringModel> model = std::nullopt);

    std::shared_ptr<GetConnectionStateService> m_connection;
    std::shared_ptr<GetStatusService> m_status;
    std::shared_ptr<BatteryChargeService> m_battery;
    std::shared_ptr<InternetConnectionService> m_internet;
    std::optional<LiveStatusSubscription> m_subscription;
    State m_state = State::loading;
    std::optional<UpsStatusMonitoringModel> m_model;
};
