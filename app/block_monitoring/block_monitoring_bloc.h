#pragma once

#include "block_monitoring_model.h"

#include "utils/live_status_subscription.h"

#include <QObject>
#include <QVariantMap>

#include <memory>
#include <optional>

class BatteryChargeService;
class GetConnectionStateService;
class GetStatusService;

/**
 * The block diagram's state: loading until a reading and the battery estimate are known, connected with the model
 * of every reading after that, disconnected while the UPS is away. A reading-less update changes nothing.
 */
class BlockMonitoringBloc final : public QObject
{
    Q_OBJECT
    /** "loading", "connected" or "disconnected". */
    Q_PROPERTY(QString state READ stateName NOTIFY stateChanged)
    /** The six rows of the status panel; empty unless connected. */
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    /** Per block ("stabilizer", "battery", "inverter"): whether it is drawn active. */
    Q_PROPERTY(QVariantMap activeBlocks READ activeBlocks NOTIFY stateChanged)
    /** The battery block's severity name while connected ("none" otherwise). */
    Q_PROPERTY(QString batterySeverity READ batterySeverity NOTIFY stateChanged)
    /** Per line ("grid", "output", "battery", "charge"): whether its gradient moves. */
    Q_PROPERTY(QVariantMap animatedLines READ animatedLines NOTIFY stateChanged)

public:
    using State = LiveState;

    BlockMonitoringBloc(std::shared_ptr<GetConnectionStateService> connection, std::shared_ptr<GetStatusService> status,
                        std::shared_ptr<BatteryChargeService> battery, QObject *parent = nullptr);
    ~BlockMonitoringBloc() override;

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] QString stateName() const { return liveStateName(m_state); }
    [[nodiscard]] const std::optional<BlockMonitoringModel> &model() const { return m_model; }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QVariantMap activeBlocks() const;
    [[nodiscard]] QString batterySeverity() const;
    [[nodiscard]] QVariantMap animatedLines() const;

    /** The lines' points for a width class: a list of {"name", "points": [{"x","y"}…]}. */
    Q_INVOKABLE [[nodiscard]] static QVariantList linePoints(const QString &widthClass);

    // The events.
    void connected();
    void disconnected();
    void updateStatus(const std::optional<BlockMonitoringModel> &model);

    void close();

signals:
    void stateChanged();

private:
    void emitState(State state, std::optional<BlockMonitoringModel> model = std::nullopt);

    std::shared_ptr<GetConnectionStateService> m_connection;
    std::shared_ptr<GetStatusService> m_status;
    std::shared_ptr<BatteryChargeService> m_battery;
    std::optional<LiveStatusSubscription> m_subscription;
    State m_state = State::loading;
    std::optional<BlockMonitoringModel> m_model;
};
