/*
 * Derives the state of the power-source indicator from status readings, connection changes and the
 * battery estimate. The constructor seeds the state from the connection service and the current
 * estimate, then routes published statuses to onStatus and connection changes to onConnection.
 * Both handlers pass through set, which stores the state and the rounded battery value and emits
 * changed only when one of them differs. The UpsPowerStatuses helpers turn the state into the
 * name, tooltip text and icon that the properties read.
 */
#include "ups_power_status_model.h"

#include "core/data/services/battery_charge/battery_charge_service.h"
#include "core/data/services/get_status/get_status_service.h"
#include "core/models/status_model.h"

#include <cmath>

namespace UpsPowerStatuses {

// loading breaks out of the switch to the final return, as does any value outside the listed
// cases.
QString name(UpsPowerStatus status)
{
    switch (status) {
    case UpsPowerStatus::connectedAndCharging:
        return QStringLiteral("connectedAndCharging");
    case UpsPowerStatus::connectedAndFullyRecharged:
        return QStringLiteral("connectedAndFullyRecharged");
    case UpsPowerStatus::batteryMode:
        return QStringLiteral("batteryMode");
    case UpsPowerStatus::failure:
        return QStringLiteral("failure");
    case UpsPowerStatus::disconnected:
        return QStringLiteral("disconnected");
    case UpsPowerStatus::loading:
        break;
    }
    return QStringLiteral("loading");
}

// While loading the text is empty, so tooltipMessage is empty too.
QString text(UpsPowerStatus status)
{
    switch (status) {
    case UpsPowerStatus::disconnected:
        return QStringLiteral("Sem dados da alimentação do UPS, conecte-o ao software.");
    case UpsPowerStatus::connectedAndCharging:
        return QStringLiteral("O UPS está atuando pela rede elétrica e a bateria está em _% e carregando.");
    case UpsPowerStatus::batteryMode:
        return QStringLiteral("O UPS está atuando pela bateria e ela está em _%.");
    case UpsPowerStatus::failure:
        return QStringLiteral("Falha na bateria.");
    case UpsPowerStatus::connectedAndFullyRecharged:
        return QStringLiteral("O UPS está atuando pela rede elétrica e a bateria está 100% carregada.");
    case UpsPowerStatus::loading:
        break;
    }
    return QString();
}

// The loading icon is also the fallback for any unlisted value.
QString icon(UpsPowerStatus status)
{
    switch (status) {
    case UpsPowerStatus::disconnected:
        return QStringLiteral("assets/icons/ups_power_status_not_connected.svg");
    case UpsPowerStatus::connectedAndCharging:
        return QStringLiteral("assets/icons/ups_power_status_connected.svg");
    case UpsPowerStatus::batteryMode:
        return QStringLiteral("assets/icons/ups_power_status_battery_mode.svg");
    case UpsPowerStatus::failure:
        return QStringLiteral("assets/icons/ups_power_status_failure.svg");
    case UpsPowerStatus::connectedAndFullyRecharged:
        return QStringLiteral("assets/icons/ups_power_status_fully_recharged.svg");
    case UpsPowerStatus::loading:
        break;
    }
    return QStringLiteral("assets/icons/ups_power_status_loading.svg");
}

} // namespace UpsPowerStatuses

UpsPowerStatusModel::UpsPowerStatusModel(std::shared_ptr<GetStatusService> status,
                                         std::shared_ptr<GetConnectionStateService> connection,
                                         std::shared_ptr<BatteryChargeService> battery, QObject *parent)
    : QObject(parent), m_status(std::move(status)), m_connection(std::move(connection)), m_battery(std::move(battery))
{
    // A connected UPS with no reading yet shows as loading until the first status arrives.
    m_state = m_connection->isConnected() ? UpsPowerStatus::loading : UpsPowerStatus::disconnected;
    // Seeded before any status, so the tooltip already has a value for the underscore.
    m_batteryValue = estimatedBattery();
    m_statusConnection =
        connect(m_status.get(), &GetStatusService::statusPublished, this, &UpsPowerStatusModel::onStatus);
    // The handle returned by subscribe is kept so the destructor can pass it to disconnect.
    m_connectionConnection = m_connection->subscribe(this, [this](bool connected) { onConnection(connected); });
}

UpsPowerStatusModel::~UpsPowerStatusModel()
{
    // The services are shared pointers that can outlive this model, so both subscriptions are cut
    // here.
    disconnect(m_statusConnection);
    disconnect(m_connectionConnection);
}

QString UpsPowerStatusModel::tooltipTitle() const
{
    return m_state == UpsPowerStatus::disconnected ? QStringLiteral("UPS não conectado")
                                                   : QStringLiteral("Fonte de Energia");
}

QString UpsPowerStatusModel::tooltipMessage() const
{
    // With batteryMode and 57 the message ends "está em 57%."; texts without an underscore come
    // back unchanged.
    return UpsPowerStatuses::text(m_state).replace(QLatin1Char('_'), QString::number(m_batteryValue));
}

int UpsPowerStatusModel::estimatedBattery() const
{
    const std::optional<double> estimate = m_battery->value();
    // Rounds to the nearest integer, for example 87.5 gives 88; with no estimate the value is 100.
    return estimate ? static_cast<int>(std::lround(*estimate)) : 100;
}

void UpsPowerStatusModel::onStatus(const std::optional<StatusModel> &status)
{
    // An empty reading keeps the previous battery value and only picks loading or disconnected
    // from the connection.
    if (!status) {
        set(m_connection->isConnected() ? UpsPowerStatus::loading : UpsPowerStatus::disconnected, m_batteryValue);
        return;
    }
    // The estimate is read again for each reading, so the value follows the battery service.
    const int value = estimatedBattery();
    // Checks run in priority order: a failure outranks battery mode, which outranks the full or
    // charging cases.
    if (status->hasFailure())
        set(UpsPowerStatus::failure, value);
    else if (status->powerSource() == PowerSource::battery)
        set(UpsPowerStatus::batteryMode, value);
    else if (value > 99)
        set(UpsPowerStatus::connectedAndFullyRecharged, value);
    else
        set(UpsPowerStatus::connectedAndCharging, value);
}

void UpsPowerStatusModel::onConnection(bool connected)
{
    // Reconnecting changes nothing here; the state waits for the next status reading.
    if (!connected)
        set(UpsPowerStatus::disconnected, m_batteryValue);
}

void UpsPowerStatusModel::set(UpsPowerStatus state, int batteryValue)
{
    // Repeated identical readings emit nothing, so the views update only on real changes.
    if (state == m_state && batteryValue == m_batteryValue)
        return;
    m_state = state;
    m_batteryValue = batteryValue;
    emit changed();
}
