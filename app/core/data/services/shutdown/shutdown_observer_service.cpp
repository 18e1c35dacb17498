/*
 * Runs the automatic shutdown from status updates and the four stored settings. The constructor
 * starts a settings read and subscribes to both the status signal and storage changes. onStatus
 * starts startCountdown on battery when no test is running. The countdown arms an announcement
 * timer, records the event, schedules the computer's shutdown, then arms a timer that sends the
 * UPS shutdown. Grid return, a test or the user goes through cancel, which stops both timers,
 * aborts the computer's shutdown and bumps m_countdown. Coroutines that resume after an await
 * check a QPointer and the m_countdown or m_reads counter, and give up if the object is gone or
 * superseded.
 */
#include "shutdown_observer_service.h"

#include "shutdown_entity.h"

#include "core/data/services/events_and_failures/add_events_and_failures_to_database_service.h"
#include "core/data/services/get_status/get_status_service.h"
#include "core/data/services/local_storage/local_storage.h"
#include "core/data/services/notifiers/notification_mediator.h"
#include "core/data/services/run_event/shutdown_events.h"
#include "core/platform/clock.h"
#include "core/platform/log_categories.h"

#include <QPointer>

using namespace std::chrono_literals;

namespace {

// Turns a Latin-1 settings key constant into the QString that storage calls and onUpdate
// comparisons use.
QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// Builds a non-failure row from the event type's descriptions and awaits the insert. A failed
// insert is only logged, so the caller carries on either way.
QCoro::Task<> record(std::shared_ptr<AddEventsAndFailuresToDatabaseService> add, EventType type)
{
    EventsAndFailuresModel row;
    row.eventDescription = EventTypes::description(type);
    row.alertDescription = EventTypes::alertDescription(type);
    row.isFailure = false;
    try {
        auto insert = add->call(row);
        co_await insert;
    } catch (const std::exception &e) {
        // Never a reason to hold back the shutdown itself.
        qCWarning(lcEvents) << EventTypes::alertDescription(type) << "not recorded:" << e.what();
    }
}

// Takes the event by value, so the coroutine frame keeps it alive through the await even if the
// service is destroyed. A failed abort is only logged.
QCoro::Task<> cancelPcShutdown(std::shared_ptr<ShutdownPCEvent> shutdownPC)
{
    try {
        co_await shutdownPC->cancel();
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << "computer shutdown not aborted:" << e.what();
    }
}

} // namespace

// Observes exactly the four shutdown keys, so onUpdate is called for those keys only.
ShutdownObserverService::ShutdownObserverService(std::shared_ptr<GetStatusService> status,
                                                 std::shared_ptr<LocalStorage> storage,
                                                 std::shared_ptr<ShutdownUPSEvent> shutdownUPS,
                                                 std::shared_ptr<ShutdownPCEvent> shutdownPC,
                                                 std::shared_ptr<AddEventsAndFailuresToDatabaseService> add,
                                                 std::shared_ptr<NotificationMediator> notifications,
                                                 std::shared_ptr<Clock> clock, QObject *parent)
    : QObject(parent),
      IStorageObserver({key(ShutdownSettingsKeys::enabled), key(ShutdownSettingsKeys::pcAwakeTime),
                        key(ShutdownSettingsKeys::upsAwakeTime), key(ShutdownSettingsKeys::showPopupTime)}),
      m_status(std::move(status)),
      m_storage(std::move(storage)),
      m_shutdownUPS(std::move(shutdownUPS)),
      m_shutdownPC(std::move(shutdownPC)),
      m_add(std::move(add)),
      m_notifications(std::move(notifications)),
      m_clock(std::move(clock))
{
    // Not awaited. Until the read finishes, the header defaults apply, m_isEnabled among them is
    // false, so early statuses are ignored.
    readSettings();
    m_subscription = connect(m_status.get(), &GetStatusService::statusPublished, this, &ShutdownObserverService::onStatus);
    // m_observing records the registration so that dispose removes the observer at most once.
    m_storage->addObserver(this);
    m_observing = true;
}

ShutdownObserverService::~ShutdownObserverService()
{
    // Stops statuses and storage callbacks first, then cancels the pending timers whose callbacks
    // capture this.
    dispose();
    stopTimers();
}

void ShutdownObserverService::dispose()
{
    disconnect(m_subscription);
    if (m_observing) {
        m_storage->removeObserver(this);
        m_observing = false;
    }
}

// Negative input is clamped to zero. For example 125 gives "2:5" and -10 gives "0:0".
QString ShutdownObserverService::remainingTimeText(int seconds)
{
    seconds = std::max(seconds, 0);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60);
}

QCoro::Task<> ShutdownObserverService::readSettings()
{
    QPointer<ShutdownObserverService> self(this);
    // Only the latest read applies: an older one may still be waiting while newer values were written.
    const quint64 read = ++m_reads;
    try {
        auto readEnabled = m_storage->get<bool>(key(ShutdownSettingsKeys::enabled));
        // A missing enabled key counts as disabled.
        const bool enabled = (co_await readEnabled).value_or(false);
        if (!self || read != m_reads)
            co_return;
        m_isEnabled = enabled;
        // When disabled the durations are not read, and the fields keep their earlier values.
        if (!enabled)
            co_return;
        auto readPc = m_storage->get<int>(key(ShutdownSettingsKeys::pcAwakeTime));
        // The defaults 1, 1 and 30 match the header's initial values.
        const int pc = (co_await readPc).value_or(1);
        auto readUps = m_storage->get<int>(key(ShutdownSettingsKeys::upsAwakeTime));
        const int ups = (co_await readUps).value_or(1);
        auto readPopup = m_storage->get<int>(key(ShutdownSettingsKeys::showPopupTime));
        const int popup = (co_await readPopup).value_or(30);
        // Checked again, because three more awaits have passed since the first check.
        if (!self || read != m_reads)
            co_return;
        m_pcAwakeTime = pc;
        m_upsAwakeTime = ups;
        m_showPopupTime = popup;
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << "shutdown settings not read:" << e.what();
    }
}

// Applies the changed value at once and also starts a full re-read. Because the re-read bumps
// m_reads, any older read still waiting is discarded. An invalid duration value leaves the field
// as it was until the re-read fills in its default.
void ShutdownObserverService::onUpdate(const QString &changed, const QVariant &value)
{
    readSettings();
    if (changed == key(ShutdownSettingsKeys::enabled))
        m_isEnabled = value.toBool();
    else if (changed == key(ShutdownSettingsKeys::pcAwakeTime) && value.isValid())
        m_pcAwakeTime = value.toInt();
    else if (changed == key(ShutdownSettingsKeys::upsAwakeTime) && value.isValid())
        m_upsAwakeTime = value.toInt();
    else if (changed == key(ShutdownSettingsKeys::showPopupTime) && value.isValid())
        m_showPopupTime = value.toInt();
}

void ShutdownObserverService::onStatus(const std::optional<StatusModel> &status)
{
    // With no status or while disabled nothing changes, not even a running countdown.
    if (!status || !m_isEnabled)
        return;
    // Grid power or a running test: a running countdown is called off. cancel then sets
    // m_suppressed synchronously, and it is cleared right here, so the next battery period can
    // start again.
    if (status->powerSource() != PowerSource::battery || status->isTestInProgress()) {
        if (m_inProgress)
            callOffBecauseGridReturned();
        m_suppressed = false;
        return;
    }
    // Starts once per battery period. After a user cancel, m_suppressed blocks a restart until the
    // grid returns.
    if (!m_inProgress && !m_suppressed)
        startCountdown();
}

QCoro::Task<> ShutdownObserverService::startCountdown()
{
    QPointer<ShutdownObserverService> self(this);
    // Set before the first wait: the next status does not start a second countdown.
    m_inProgress = true;
    // Numbers this countdown so later steps can tell whether it was called off or replaced while
    // they waited.
    const quint64 countdown = ++m_countdown;
    // Copies the settings, so changes made during the countdown do not alter it.
    const int pcMinutes = m_pcAwakeTime;
    const int upsMinutes = m_upsAwakeTime;
    const int popupSeconds = m_showPopupTime;
    emit inProgressChanged(true);
    // The seconds the computer still has when the announcement shows. For example 1 minute and 30
    // seconds gives 30, shown as "0:30". A popup time longer than the computer's time gives a
    // negative number, shown as "0:0".
    const int remaining = pcMinutes * 60 - popupSeconds;
    // Runs on its own clock, independent of the awaits below. The id is reset before announce, so
    // stopTimers never cancels a timer that has already fired.
    m_announcementTimer = m_clock->singleShot(std::chrono::seconds(popupSeconds), this, [this, remaining] {
        m_announcementTimer.reset();
        announce(remaining);
    });

    co_await record(m_add, EventType::shutdownInitiated);
    if (!self || m_countdown != countdown)
        co_return; // called off while recording: the computer was never told
    // A local copy keeps the event alive through the awaits even if the service goes away.
    const std::shared_ptr<ShutdownPCEvent> shutdownPC = m_shutdownPC;
    shutdownPC->setMinutes(pcMinutes);
    try {
        co_await shutdownPC->call();
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << "computer shutdown not scheduled:" << e.what();
    }
    if (!self || m_countdown != countdown) {
        // Called off while the command ran: its abort may have gone first, so abort again.
        co_await cancelPcShutdown(shutdownPC);
        co_return;
    }
    // The UPS delay is counted from when the computer's shutdown command returns, not from the
    // start of the countdown.
    m_upsTimer = m_clock->singleShot(std::chrono::minutes(pcMinutes), this, [this, upsMinutes] {
        m_upsTimer.reset();
        shutDownUps(upsMinutes);
    });
}

// Sends the shutdown-initiated notification carrying the remaining-time text. A failure is only
// logged.
QCoro::Task<> ShutdownObserverService::announce(int remainingSeconds)
{
    try {
        auto sending = m_notifications->call(Event(EventType::shutdownInitiated, remainingTimeText(remainingSeconds)));
        co_await sending;
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << "shutdown announcement not sent:" << e.what();
    }
}

// The minutes are set before the call that uses them. A failure is only logged.
QCoro::Task<> ShutdownObserverService::shutDownUps(int minutes)
{
    m_shutdownUPS->setMinutes(minutes);
    try {
        co_await m_shutdownUPS->call();
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << "UPS shutdown not sent:" << e.what();
    }
}

// Cancels whichever timers are pending, then clears both ids, so a second call does nothing.
void ShutdownObserverService::stopTimers()
{
    if (m_upsTimer)
        m_clock->cancel(*m_upsTimer);
    if (m_announcementTimer)
        m_clock->cancel(*m_announcementTimer);
    m_upsTimer.reset();
    m_announcementTimer.reset();
}

// Does nothing when no countdown runs. Bumping m_countdown makes a startCountdown still waiting
// give up. The computer's abort is started but not awaited.
void ShutdownObserverService::cancel()
{
    if (!m_inProgress)
        return;
    m_inProgress = false;
    ++m_countdown;
    emit inProgressChanged(false);
    stopTimers();
    cancelPcShutdown(m_shutdownPC);
    m_suppressed = true;
}

// cancel runs synchronously before the first await, so the countdown is already stopped when the
// recording starts.
QCoro::Task<> ShutdownObserverService::callOffBecauseGridReturned()
{
    cancel();
    // Copied before the await, so the notification can still be sent if the service is destroyed
    // meanwhile.
    const std::shared_ptr<NotificationMediator> notifications = m_notifications;
    // The event is recorded first and the notification sent afterwards. A failure of either is
    // only logged.
    co_await record(m_add, EventType::shutdownSuspended);
    try {
        auto sending = notifications->call(Event(EventType::shutdownSuspended));
        co_await sending;
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << "shutdown call-off not sent:" << e.what();
    }
}
