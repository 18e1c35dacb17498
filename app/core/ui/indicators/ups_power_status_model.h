#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class BatteryChargeService;
class GetConnectionStateService;
class GetStatusService;
struct StatusModel;

/** What the power-source indicator of the window header shows. */
enum class UpsPowerStatus { connectedAndCharging, connectedAndFullyRecharged, batteryMode, failure, disconnected, loading };

namespace UpsPowerStatuses {
/** The value's name as the views compare it ("batteryMode", …). */
[[nodiscard]] QString name(UpsPowerStatus status);
/** The tooltip text, with "_" standing for the battery value. */
[[nodiscard]] QString text(UpsPowerStatus status);
/** The icon asset of the state. */
[[nodiscard]] QString icon(UpsPowerStatus status);
} // namespace UpsPowerStatuses

/**
 * The state behind the power-source indicator: the power source, a UPS failure or the lack of a UPS, derived from
 * every status reading and every change of the connection, with the battery estimate rounded for the tooltip.
 */
class UpsPowerStatusModel final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the application with its services")

    /** The name of the current `UpsPowerStatus`. */
    Q_PROPERTY(QString state READ stateName NOTIFY changed)
    Q_PROPERTY(int batteryValue READ batteryValue NOTIFY changed)
    Q_PROPERTY(QString tooltipTitle READ tooltipTitle NOTIFY changed)
    Q_PROPERTY(QString tooltipMessage READ tooltipMessage NOTIFY changed)
    Q_PROPERTY(QString iconAsset READ iconAsset NOTIFY changed)

public:
    UpsPowerStatusModel(std::shared_ptr<GetStatusService> status,
                        std::shared_ptr<GetConnectionStateService> connection,
                        std::shared_ptr<BatteryChargeService> battery, QObject *parent = nullptr);
    ~UpsPowerStatusModel() override;

    [[nodiscard]] UpsPowerStatus status() const { return m_state; }
    [[nodiscard]] QString stateName() const { return UpsPowerStatuses::name(m_state); }
    [[nodiscard]] int batteryValue() const { return m_batteryValue; }
    [[nodiscard]] QString tooltipTitle() const;
    [[nodiscard]] QString tooltipMessage() const;
    [[nodiscard]] QString iconAsset() const { return UpsPowerStatuses::icon(m_state); }

signals:
    void changed();

private:
    void onStatus(const std::optional<StatusModel> &status);
    void onConnection(bool connected);
    /** The rounded estimate, 100 while there is none. */
    [[nodiscard]] int estimatedBattery() const;
    void set(UpsPowerStatus state, int batteryValue);

    std::shared_ptr<GetStatusService> m_status;
    std::shared_ptr<GetConnectionStateService> m_connection;
    std::shared_ptr<BatteryChargeService> m_battery;
    QMetaObject::Connection m_statusConnection;
    QMetaObject::Connection m_connectionConnection;
    UpsPowerStatus m_state = UpsPowerStatus::loading;
    int m_batteryValue = 100;
};
