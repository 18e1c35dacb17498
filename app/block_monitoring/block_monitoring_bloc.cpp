/*
 * Holds the block diagram's state and derives the QML-facing views from it. The constructor opens
 * a live subscription: connection changes go to connected() or disconnected(), and readings go to
 * updateStatus(). Every change goes through emitState, which stores the state and model and
 * signals stateChanged only when one of them differs. The property getters read only m_state and
 * m_model, and close() ends the feed by dropping the subscription.
 */
#include "block_monitoring_bloc.h"

#include "ups_status_monitoring/ups_status_monitoring_model.h"

#include "core/data/services/battery_charge/battery_charge_service.h"
#include "core/data/services/get_status/get_status_service.h"

BlockMonitoringBloc::BlockMonitoringBloc(std::shared_ptr<GetConnectionStateService> connection,
                                         std::shared_ptr<GetStatusService> status,
                                         std::shared_ptr<BatteryChargeService> battery, QObject *parent)
    : QObject(parent), m_connection(std::move(connection)), m_status(std::move(status)), m_battery(std::move(battery))
{
    // The subscription is kept in an optional so close() can end it by resetting it. A connect
    // event only moves the state to loading; a later reading moves it to connected.
    m_subscription.emplace(
        this, *m_connection, *m_status, [this](bool isConnected) { isConnected ? connected() : disconnected(); },
        [this](const std::optional<StatusModel> &reading) {
            // An empty reading becomes nullopt, which updateStatus ignores. A present reading is
            // converted to the model before it is passed on.
            updateStatus(reading ? std::optional(BlockMonitoringModel::fromStatus(*reading)) : std::nullopt);
        });
}

BlockMonitoringBloc::~BlockMonitoringBloc()
{
    // Also ends the subscription when the bloc is destroyed without an explicit close; resetting
    // an empty optional does nothing.
    close();
}

QVariantList BlockMonitoringBloc::rows() const
{
    return m_model ? blockMonitoringRows(*m_model) : QVariantList{};
}

QVariantMap BlockMonitoringBloc::activeBlocks() const
{
    // Blocks are active only when connected with a model. Battery is then always active,
    // stabilizer only on grid power and inverter only on battery power. For example, connected on
    // battery gives stabilizer false, battery true and inverter true; any other state gives all
    // false.
    const bool connected = m_state == State::connected && m_model;
    const bool onGrid = connected && m_model->powerSource.value == PowerSource::powerGrid;
    const bool onBattery = connected && m_model->powerSource.value == PowerSource::battery;
    return {{QStringLiteral("stabilizer"), onGrid},
            {QStringLiteral("battery"), connected},
            {QStringLiteral("inverter"), onBattery}};
}

QString BlockMonitoringBloc::batterySeverity() const
{
    return m_state == State::connected && m_model ? severityName(m_model->battery.severity) : QStringLiteral("none");
}

QVariantMap BlockMonitoringBloc::animatedLines() const
{
    // The source is set only when connected with a model. When it is empty and the state is not
    // loading, only the output line animates.
    const bool loading = m_state == State::loading;
    std::optional<PowerSource> source;
    if (m_state == State::connected && m_model) {
        source = m_model->powerSource.value;
    }
    QVariantMap lines;
    for (const char *name : {"grid", "output", "battery", "charge"}) {
        const QString line = QString::fromLatin1(name);
        lines.insert(line, isLineAnimated(line, loading, source));
    }
    return lines;
}

QVariantList BlockMonitoringBloc::linePoints(const QString &widthClass)
{
    QVariantList list;
    // Points become plain x/y maps so QML receives lists and maps instead of QPointF values.
    for (const PowerLine &line : powerLines(widthClass)) {
        QVariantList points;
        for (const QPointF &point : line.points) {
            points.append(QVariantMap{{QStringLiteral("x"), point.x()}, {QStringLiteral("y"), point.y()}});
        }
        list.append(QVariantMap{{QStringLiteral("name"), line.name}, {QStringLiteral("points"), points}});
    }
    return list;
}

void BlockMonitoringBloc::connected()
{
    emitState(State::loading);
}

void BlockMonitoringBloc::disconnected()
{
    emitState(State::disconnected);
}

void BlockMonitoringBloc::updateStatus(const std::optional<BlockMonitoringModel> &model)
{
    if (!model) {
        return;
    }
    // A reading alone is not enough. Without a battery estimate the state falls back to loading
    // and the model is dropped.
    const std::optional<double> charge = m_battery->value();
    if (!charge) {
        emitState(State::loading);
        return;
    }
    // The reading's own battery entry is replaced by one rated from the estimate.
    emitState(State::connected, model->withBattery(*charge));
}

void BlockMonitoringBloc::close()
{
    m_subscription.reset();
}

void BlockMonitoringBloc::emitState(State state, std::optional<BlockMonitoringModel> model)
{
    // Repeated identical updates emit nothing; this comparison relies on the model's defaulted ==.
    if (state == m_state && model == m_model) {
        return;
    }
    m_state = state;
    m_model = std::move(model);
    emit stateChanged();
}
