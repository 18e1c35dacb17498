#pragma once

#include "status_recording_model.h"

#include "core/data/services/local_storage/i_storage_observer.h"
#include "core/models/status_model.h"
#include "core/platform/cron_scheduler.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

class BatteryChargeService;
class Clock;
class GetConnectionStateService;
class GetStatusService;
class LocalStorage;
class StatusSavingTransaction;

/** Records the UPS status into the status history at the chosen cadence while the UPS is connected. */
class ScheduleStatusSavingService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ScheduleStatusSavingService() override = default;

    /** Schedules the save task if none is scheduled. */
    virtual void start() = 0;
    /** Cancels the save task, if any. */
    virtual void cancel() = 0;

signals:
    /** Every saved sample, with its new row id (for live lists of the history). */
    void statusSaved(const StatusModel &status);
};

/**
 * Saves the latest status reading, with the current battery estimate, at every wall-clock second that matches
 * the cadence, and purges the rows older than the retention period in the same transaction. The settings are
 * re-read whenever one of the two recording keys is written, and take effect at once.
 *
 * The retention limit is taken at each save: a monitor that runs for months keeps no more history than the user
 * chose.
 */
class ScheduleStatusSavingServiceImpl final : public ScheduleStatusSavingService, public IStorageObserver
{
    Q_OBJECT

public:
    ScheduleStatusSavingServiceImpl(std::shared_ptr<CronScheduler> scheduler, std::shared_ptr<Clock> clock,
                                    std::shared_ptr<LocalStorage> storage,
                                    std::shared_ptr<StatusSavingTransaction> transaction,
                                    std::shared_ptr<GetStatusService> status,
                                    std::shared_ptr<GetConnectionStateService> connection,
                                    std::shared_ptr<BatteryChargeService> battery, QObject *parent = nullptr);
    ~ScheduleStatusSavingServiceImpl() override;

    void start() override;
    void cancel() override;
    void onUpdate(const QString &key, const QVariant &value) override;

    /** The settings in force (the defaults until the first load). */
    [[nodiscard]] const StatusRecordingModel &settings() const { return m_settings; }
    /** The retention limit of the latest load or save, as `created_at` text. */
    [[nodiscard]] const QString &limitDate() const { return m_limitDate; }
    [[nodiscard]] bool isScheduled() const { return m_job.has_value(); }

private:
    QCoro::Task<> loadSettings();
    QCoro::Task<> save();
    [[nodiscard]] QString currentLimitDate() const;

    std::shared_ptr<CronScheduler> m_scheduler;
    std::shared_ptr<Clock> m_clock;
    std::shared_ptr<LocalStorage> m_storage;
    std::shared_ptr<StatusSavingTransaction> m_transaction;
    std::shared_ptr<GetStatusService> m_status;
    std::shared_ptr<GetConnectionStateService> m_connection;
    std::shared_ptr<BatteryChargeService> m_battery;

    StatusRecordingModel m_settings = StatusRecordingModel::defaults();
    QString m_limitDate;
    std::optional<CronScheduler::JobId> m_job;
    quint64 m_loads = 0; // only the latest of overlapping loads applies its result
};
