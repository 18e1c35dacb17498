/*
 * Tracks the connection state and the latest beeper reading, and sends toggles through the event
 * mediator. A click stores the requested state and disables the button. A later status reading
 * either confirms that state or, after enough mismatching readings, drops the request. A
 * disconnect clears both the reading and the request, so the button shows loading until the next
 * reading arrives. Every visible change is reported through the single `changed` signal.
 */
#include "beep_button_model.h"

#include "core/data/services/event_mediator/event_mediator.h"
#include "core/data/services/get_status/get_status_service.h"
#include "core/data/services/run_event/toggle_beep_event.h"
#include "core/models/status_model.h"
#include "core/platform/log_categories.h"

namespace {

// Takes its own references: the button may be gone before the mediator is done recording.
QCoro::Task<> executeToggle(std::shared_ptr<EventMediator> mediator, std::shared_ptr<ToggleBeepEvent> toggle)
{
    // The task result is discarded by `toggle()`, so failures are logged here instead of leaving
    // the coroutine.
    try {
        auto running = mediator->executeEvent(std::move(toggle));
        co_await running;
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << "beeper toggle from the header failed:" << e.what();
    }
}

} // namespace

BeepButtonModel::BeepButtonModel(std::shared_ptr<GetConnectionStateService> connection,
                                 std::shared_ptr<GetStatusService> status, std::shared_ptr<EventMediator> mediator,
                                 std::shared_ptr<BriskoService> ups, QObject *parent)
    : QObject(parent),
      m_connection(std::move(connection)),
      m_status(std::move(status)),
      m_mediator(std::move(mediator)),
      m_ups(std::move(ups))
{
    // The initial state is read here so that `onConnection` compares later notifications against
    // the real current value.
    m_connected = m_connection->isConnected();
    m_statusConnection = connect(m_status.get(), &GetStatusService::statusPublished, this, &BeepButtonModel::onStatus);
    m_connectionConnection = m_connection->subscribe(this, [this](bool connected) { onConnection(connected); });
}

BeepButtonModel::~BeepButtonModel()
{
    // Both subscriptions call back into this object, so they are cut before its members go away.
    disconnect(m_statusConnection);
    disconnect(m_connectionConnection);
}

QString BeepButtonModel::tooltipTitle() const
{
    // While no reading has arrived, both tooltip texts stay empty.
    if (loading())
        return QString();
    return silenced() ? QStringLiteral("Bipe Desativado") : QStringLiteral("Bipe Ativado");
}

QString BeepButtonModel::tooltipMessage() const
{
    if (loading())
        return QString();
    return silenced() ? QStringLiteral("Clique no ícone para ativar o bipe.")
                      : QStringLiteral("Clique no ícone para desativar o bipe.");
}

QString BeepButtonModel::iconAsset() const
{
    if (loading())
        return QStringLiteral("assets/icons/beep_loading.svg");
    return silenced() ? QStringLiteral("assets/icons/beep_disabled.svg")
                      : QStringLiteral("assets/icons/beep_enabled.svg");
}

void BeepButtonModel::toggle()
{
    if (!enabled())
        return;
    // The dereference relies on `enabled()`, which requires a reading. For example, shown silenced
    // false gives requested true.
    m_requested = !*m_silenced;
    m_unconfirmedReadings = 0;
    // Setting the request already made `enabled()` false, so the button disables before anything
    // is sent.
    emit changed();
    // A fresh action with no target state: it always sends the toggle.
    auto action = std::make_shared<ToggleBeepEvent>(m_ups, m_status);
    (void)executeToggle(m_mediator, std::move(action));
}

void BeepButtonModel::onStatus(const std::optional<StatusModel> &status)
{
    // An empty re-publication says nothing about the beeper.
    if (!status)
        return;
    const bool silenced = status->status & StatusModel::kBeeperDisabledBit;
    const bool wasEnabled = enabled();
    const std::optional<bool> shown = m_silenced;
    m_silenced = silenced;
    // The counter only grows when a reading does not match. With requested true, a reading showing
    // true clears the request at once, while ten readings showing false clear it on the tenth.
    if (m_requested && (*m_requested == silenced || ++m_unconfirmedReadings >= kConfirmationReadings))
        m_requested.reset();
    // A confirmed request can leave the icon unchanged but re-enable the button, so both values
    // are compared.
    if (shown != m_silenced || wasEnabled != enabled())
        emit changed();
}

void BeepButtonModel::onConnection(bool connected)
{
    // Repeated notifications of the same state are ignored.
    if (connected == m_connected)
        return;
    m_connected = connected;
    // This makes `loading()` true again and drops any request still waiting for confirmation.
    if (!connected) {
        // The next UPS may be another one: show its beeper only once it has been read.
        m_silenced.reset();
        m_requested.reset();
    }
    emit changed();
}
