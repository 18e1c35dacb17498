#pragma once

#include "status_exporting_model.h"

#include "core/data/services/local_storage/i_storage_observer.h"
#include "core/platform/cron_scheduler.h"

#include <QObject>

#include <QCoroTask>

#include <memory>
#include <optional>

class Clock;
class ExportStatusHistoryService;
class LocalStorage;

/** Exports the status history of the last period on the user's calendar schedule. */
class ScheduleExportingStatusHistory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ScheduleExportingStatusHistory() override = default;

    /** Schedules the export task from the current settings if none is scheduled. */
    virtual void start() = 0;
};

/**
 * The automatic export. The stored settings hold the next export date; at start-up an export whose date has
 * passed is made at once (one export, however many were missed), and every export moves the stored date on to its
 * next future occurrence without telling the settings observers. Settings written by the history management
 * screen are re-read at once.
 *
 * The task wakes daily at the date's hour and minute and exports when the stored date has come. The date itself
 * decides the day, so a monthly export from the 31st runs on the last day of shorter months and a yearly one
 * follows its 365-day steps, as the stored date says.
 */
class ScheduleExportingStatusHistoryImpl final : public ScheduleExportingStatusHistory, public IStorageObserver
{
    Q_OBJECT

public:
    ScheduleExportingStatusHistoryImpl(std::shared_ptr<CronScheduler> scheduler, std::shared_ptr<Clock> clock,
                                       std::shared_ptr<ExportStatusHistoryService> exporter,
                                       std::shared_ptr<LocalStorage> storage, QObject *parent = nullptr);
    ~ScheduleExportingStatusHistoryImpl() override;

    void start() override;
    void onUpdate(const QString &key, const QVariant &value) override;

    [[nodiscard]] bool isExportingEnabled() const { return m_isExportingEnabled; }
    [[nodiscard]] const std::optional<StatusExportingModel> &settings() const { return m_settings; }
    [[nodiscard]] bool isScheduled() const { return m_job.has_value(); }

    /** The export's file name without extension: the folder, the platform's separator, "historico" + ddMMyy_HHmm. */
    [[nodiscard]] static QString exportFileName(const QString &folder, const QDateTime &now);
    /** When the task wakes: daily at the hour and minute of `date`. */
    [[nodiscard]] static CronSchedule exportSchedule(const QDateTime &date);

private:
    void cancel();
    QCoro::Task<> loadSettings();
    void verifyExportingDate();
    QCoro::Task<> onScheduled();
    QCoro::Task<> handleExporting();
    QCoro::Task<> rescheduleExport(quint64 load);

    std::shared_ptr<CronScheduler> m_scheduler;
    std::shared_ptr<Clock> m_clock;
    std::shared_ptr<ExportStatusHistoryService> m_exporter;
    std::shared_ptr<LocalStorage> m_storage;

    bool m_isExportingEnabled = false;
    std::optional<StatusExportingModel> m_settings;
    std::optional<CronScheduler::JobId> m_job;
    quint64 m_loads = 0;     // settings loads so far: an export of older settings does not store its date
    bool m_exporting = false;
};
