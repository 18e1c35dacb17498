#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class BriskoService;
class EventMediator;
class GetConnectionStateService;
class GetStatusService;
struct StatusModel;

/**
 * The state behind the beeper button of the window header: the beeper state of the latest reading, and a toggle
 * that goes through the event mediator like every other action.
 *
 * After a click the button keeps the state it asked for and stays disabled until a reading shows that state, so
 * a second click cannot toggle the beeper back before the first toggle has been seen. The command is not
 * acknowledged by the UPS, so a toggle that is lost on the way would keep the button disabled for good: after
 * `kConfirmationReadings` readings that still show the old state, or when the UPS goes away, the request is
 * given up and the button answers again.
 */
class BeepButtonModel final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the application with its services")

    /** False while the UPS is known to be disconnected. */
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    /** True until the first reading shows the beeper state. */
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    /** The beeper state shown: true when the UPS reports its beeper silenced. */
    Q_PROPERTY(bool silenced READ silenced NOTIFY changed)
    /** Whether a click toggles the beeper now. */
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(QString tooltipTitle READ tooltipTitle NOTIFY changed)
    Q_PROPERTY(QString tooltipMessage READ tooltipMessage NOTIFY changed)
    Q_PROPERTY(QString iconAsset READ iconAsset NOTIFY changed)

public:
    /** Readings without the asked-for state after which a toggle counts as lost. */
    static constexpr int kConfirmationReadings = 10;

    BeepButtonModel(std::shared_ptr<GetConnectionStateService> connection, std::shared_ptr<GetStatusService> status,
                    std::shared_ptr<EventMediator> mediator, std::shared_ptr<BriskoService> ups,
                    QObject *parent = nullptr);
    ~BeepButtonModel() override;

    [[nodiscard]] bool visible() const { return m_connected; }
    [[nodiscard]] bool loading() const { return !m_silenced.has_value(); }
    [[nodiscard]] bool silenced() const { return m_silenced.value_or(false); }
    [[nodiscard]] bool enabled() const { return m_connected && m_silenced && !m_requested; }
    [[nodiscard]] QString tooltipTitle() const;
    [[nodiscard]] QString tooltipMessage() const;
    [[nodiscard]] QString iconAsset() const;

    /** Asks the mediator to toggle the beeper; does nothing while the button is disabled. */
    Q_INVOKABLE void toggle();

signals:
    void changed();

private:
    void onStatus(const std::optional<StatusModel> &status);
    void onConnection(bool connected);

    std::shared_ptr<GetConnectionStateService> m_connection;
    std::shared_ptr<GetStatusService> m_status;
    std::shared_ptr<EventMediator> m_mediator;
    std::shared_ptr<BriskoService> m_ups;
    QMetaObject::Connection m_statusConnection;
    QMetaObject::Connection m_connectionConnection;
    bool m_connected = false;
    std::optional<bool> m_silenced;
    // The state asked for by the last click, until a reading shows it.
    std::optional<bool> m_requested;
    int m_unconfirmedReadings = 0;
};
