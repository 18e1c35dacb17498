/*
 * Turns the live subscription's events into three states. A connection change becomes loading or
 * disconnected, and each reading is combined with the battery estimate and internet flag into a
 * model. emitState is the only writer of state and model, and it emits only when either differs,
 * so a repeated identical reading does not redraw. close drops the subscription, and the
 * destructor calls it too.
 */
#include "ups_status_monitoring_bloc.h"

#include "core/data/services/battery_charge/battery_charge_service.h"
#include "core/data/services/get_status/get_status_service.h"
#include "core/data/services/internet/internet_connection_service.h"

UpsStatusMonitoringBloc::UpsStatusMonitoringBloc(std::shared_ptr<GetConnectionStateService> connection,
                                                 std::shared_ptr<GetStatusService> status,
                                                 std::shared_ptr<BatteryChargeService> battery,
                                                 std::shared_ptr<InternetConnectionService> internet, QObject *parent)
    : QObject(parent), m_connection(std::move(connection)), m_status(std::move(status)), m_battery(std::move(battery)),
      m_internet(std::move(internet))
{
    // Both callbacks capture this; resetting the subscription in close stops them from reaching
    // the object.
    m_subscription.emplace(
        this, *m_connection, *m_status, [this](bool isConnected) { isConnected ? connected() : disconnected(); },
        [this](const std::optional<StatusModel> &reading) { updateStatus(reading); });
}

UpsStatusMonitoringBloc::~UpsStatusMonitoringBloc()
{
    close();
}

QVariantList UpsStatusMonitoringBloc::cards() const
{
    return m_model ? dashboardCards(*m_model) : QVariantList{};
}

void UpsStatusMonitoringBloc::connected()
{
    emitState(State::loading);
}

void UpsStatusMonitoringBloc::disconnected()
{
    emitState(State::disconnected);
}

void UpsStatusMonitoringBloc::updateStatus(const std::optional<StatusModel> &status)
{
    const std::optional<double> charge = m_battery->value();
    const std::optional<bool> online = m_internet->isConnected();
    // If any of the three values is unknown, the screen falls back to loading and the previous
    // model is cleared, because emitState then receives no model.
    if (!status || !charge || !online) {
        emitState(State::loading);
        return;
    }
    emitState(State::connected, UpsStatusMonitoringModel::fromStatus(*status, *charge, *online));
}

void UpsStatusMonitoringBloc::close()
{
    m_subscription.reset();
}

void UpsStatusMonitoringBloc::emitState(State state, std::optional<UpsStatusMonitoringModel> model)
{
    // The model is compared as well, so new readings while already connected still emit.
    if (state == m_state && model == m_model) {
        return;
    }
    m_state = state;
    m_model = std::move(model);
    emit stateChanged();
}
