#pragma once

#include "core/data/services/local_storage/i_storage_observer.h"
#include "core/models/status_model.h"

#include <QObject>

#include <QCoroTask>

#include <memory>
#include <optional>

class AddEventsAndFailuresToDatabaseService;
class Clock;
class GetStatusService;
class LocalStorage;
class NotificationMediator;
class ShutdownPCEvent;
class ShutdownUPSEvent;

/**
 * The automatic shutdown: on battery (and no test running) it starts the computer's delayed shutdown, announces
 * the time left, and when the computer's time has run out tells the UPS to switch off after its own delay. The
 * grid's return calls everything off and is recorded; the user may call it off too, after which nothing starts
 * again before the grid has been back.
 */
class ShutdownObserverService final : public QObject, public IStorageObserver
{
    Q_OBJECT

public:
    ShutdownObserverService(std::shared_ptr<GetStatusService> status, std::shared_ptr<LocalStorage> storage,
                            std::shared_ptr<ShutdownUPSEvent> shutdownUPS, std::shared_ptr<ShutdownPCEvent> shutdownPC,
                            std::shared_ptr<AddEventsAndFailuresToDatabaseService> add,
                            std::shared_ptr<NotificationMediator> notifications, std::shared_ptr<Clock> clock,
                            QObject *parent = nullptr);
    ~ShutdownObserverService() override;

    void onUpdate(const QString &key, const QVariant &value) override;

    /** Calls off a running countdown; until the grid is back no new one starts. */
    void cancel();
    void dispose();

    [[nodiscard]] bool inProgress() const { return m_inProgress; }
    [[nodiscard]] bool suppressed() const { return m_suppressed; }
    [[nodiscard]] bool isEnabled() const { return m_isEnabled; }
    [[nodiscard]] int pcAwakeTime() const { return m_pcAwakeTime; }
    [[nodiscard]] int upsAwakeTime() const { return m_upsAwakeTime; }
    [[nodiscard]] int showPopupTime() const { return m_showPopupTime; }

    /** "m:s" of a number of seconds, without leading zeros (0:30, 4:5). */
    [[nodiscard]] static QString remainingTimeText(int seconds);

signals:
    void inProgressChanged(bool inProgress);

private:
    void onStatus(const std::optional<StatusModel> &status);
    QCoro::Task<> readSettings();
    QCoro::Task<> startCountdown();
    QCoro::Task<> callOffBecauseGridReturned();
    QCoro::Task<> announce(int remainingSeconds);
    QCoro::Task<> shutDownUps(int minutes);
    void stopTimers();

    std::shared_ptr<GetStatusService> m_status;
    std::shared_ptr<LocalStorage> m_storage;
    std::shared_ptr<ShutdownUPSEvent> m_shutdownUPS;
    std::shared_ptr<ShutdownPCEvent> m_shutdownPC;
    std::shared_ptr<AddEventsAndFailuresToDatabaseService> m_add;
    std::shared_ptr<NotificationMediator> m_notifications;
    std::shared_ptr<Clock> m_clock;

    bool m_isEnabled = false;
    int m_pcAwakeTime = 1;
    int m_upsAwakeTime = 1;
    int m_showPopupTime = 30;
    bool m_inProgress = false;
    bool m_suppressed = false;
    std::optional<quint64> m_upsTimer;
    std::optional<quint64> m_announcementTimer;
    // Bumped by every start and call-off: a start still waiting on the database or the system finds it changed.
    quint64 m_countdown = 0;
    quint64 m_reads = 0;
    bool m_observing = false;
    QMetaObject::Connection m_subscription;
};
