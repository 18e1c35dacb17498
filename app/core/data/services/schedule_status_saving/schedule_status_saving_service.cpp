/*
 * Saves a status sample on a cron cadence taken from the recording settings, which are reloaded
 * whenever a watched key changes. Custom fields are merged over the defaults. Connection changes
 * start or cancel the job. Each tick pairs the latest status with the battery charge and passes
 * it, with the retention cut-off as row text, to the saving transaction, then emits what was
 * stored. A load counter and QPointer guards drop stale loads and results for a destroyed service.
 */
#include "schedule_status_saving_service.h"

#include "recording_schedule.h"
#include "status_saving_transaction.h"

#include "core/data/services/battery_charge/battery_charge_service.h"
#include "core/data/services/get_status/get_status_service.h"
#include "core/data/services/local_storage/local_storage.h"
#include "core/platform/clock.h"
#include "core/platform/log_categories.h"
#include "core/utils/date_formats.h"

#include <QPointer>

ScheduleStatusSavingServiceImpl::ScheduleStatusSavingServiceImpl(
    std::shared_ptr<CronScheduler> scheduler, std::shared_ptr<Clock> clock, std::shared_ptr<LocalStorage> storage,
    std::shared_ptr<StatusSavingTransaction> transaction, std::shared_ptr<GetStatusService> status,
    std::shared_ptr<GetConnectionStateService> connection, std::shared_ptr<BatteryChargeService> battery,
    QObject *parent)
    : ScheduleStatusSavingService(parent),
      IStorageObserver({StatusRecordingKeys::enabled, StatusRecordingKeys::settings}),
      m_scheduler(std::move(scheduler)),
      m_clock(std::move(clock)),
      m_storage(std::move(storage)),
      m_transaction(std::move(transaction)),
      m_status(std::move(status)),
      m_connection(std::move(connection)),
      m_battery(std::move(battery))
{
    // Until the settings load, the cut-off is one day before now, in the row text format.
    m_limitDate = DateFormats::rowTime(m_clock->now().addSecs(-24 * 60 * 60));
    loadSettings();
    m_storage->addObserver(this);
    m_connection->subscribe(this, [this](bool connected) {
        if (connected) {
            start();
        } else {
            cancel();
        }
    });
}

ScheduleStatusSavingServiceImpl::~ScheduleStatusSavingServiceImpl()
{
    m_storage->removeObserver(this);
    // The job's callback captures this, so the job is cancelled on destruction.
    cancel();
}

void ScheduleStatusSavingServiceImpl::start()
{
    if (m_job) {
        return;
    }
    try {
        // A missing cadence saves every 60 seconds. A stored cadence outside 1 to 86,400 seconds
        // throws, and nothing is scheduled until the settings change.
        const CronSchedule when = RecordingSchedule::savingSchedule(m_settings.recordingToDatabasePeriod.value_or(60));
        m_job = m_scheduler->schedule(when, [this]() { return save(); });
        qCDebug(lcExport).noquote() << "status recording scheduled at" << when.toString();
    } catch (const std::exception &e) {
        qCWarning(lcExport) << "status recording not scheduled:" << e.what();
    }
}

void ScheduleStatusSavingServiceImpl::cancel()
{
    if (m_job) {
        m_scheduler->cancel(*m_job);
        m_job.reset();
    }
}

void ScheduleStatusSavingServiceImpl::onUpdate(const QString &, const QVariant &)
{
    // Cancel first: start does nothing while a job exists, so a new cadence needs the old job
    // gone.
    cancel();
    loadSettings();
}

QString ScheduleStatusSavingServiceImpl::currentLimitDate() const
{
    const StatusRecordingModel defaults = StatusRecordingModel::defaults();
    // Missing retention fields fall back to the defaults, so the cut-off is always computed from a
    // full pair.
    return DateFormats::rowTime(RecordingSchedule::limitDate(
        m_clock->now(), m_settings.maxRecordingPeriod.value_or(*defaults.maxRecordingPeriod),
        m_settings.recordingInterval.value_or(*defaults.recordingInterval)));
}

QCoro::Task<> ScheduleStatusSavingServiceImpl::loadSettings()
{
    const quint64 load = ++m_loads;
    QPointer<ScheduleStatusSavingServiceImpl> self(this);
    std::shared_ptr<LocalStorage> storage = m_storage;
    // Starts from the defaults, so a disabled switch or an absent JSON text records with the
    // defaults.
    StatusRecordingModel settings = StatusRecordingModel::defaults();
    try {
        auto readFlag = storage->get<bool>(StatusRecordingKeys::enabled);
        const bool enabled = (co_await readFlag).value_or(false);
        auto readJson = storage->get<QString>(StatusRecordingKeys::settings);
        const std::optional<QString> json = co_await readJson;
        if (enabled && json) {
            // Fields left out of the stored settings keep their default: recording is never switched off.
            const StatusRecordingModel custom = StatusRecordingModel::fromJson(*json);
            settings.recordingInterval = custom.recordingInterval.value_or(*settings.recordingInterval);
            settings.maxRecordingPeriod = custom.maxRecordingPeriod.value_or(*settings.maxRecordingPeriod);
            settings.recordingToDatabasePeriod =
                custom.recordingToDatabasePeriod.value_or(*settings.recordingToDatabasePeriod);
            // Copied as stored, with no default.
            settings.databaseSize = custom.databaseSize;
        }
    } catch (const std::exception &e) {
        qCWarning(lcExport) << "status recording settings not loaded:" << e.what();
        // A failed read keeps the previous settings. After onUpdate, the cancelled job stays
        // unscheduled until the next change or reconnection.
        co_return;
    }
    if (!self || load != m_loads) {
        co_return;
    }
    m_settings = settings;
    m_limitDate = currentLimitDate();
    start();
}

QCoro::Task<> ScheduleStatusSavingServiceImpl::save()
{
    const std::optional<StatusModel> status = m_status->latestStatus();
    const std::optional<double> charge = m_battery->value();
    // No sample is saved until both a status and a charge are known.
    if (!status || !charge) {
        co_return;
    }
    // Recomputed each tick so the cut-off follows the clock.
    m_limitDate = currentLimitDate();
    QPointer<ScheduleStatusSavingServiceImpl> self(this);
    std::shared_ptr<StatusSavingTransaction> transaction = m_transaction;
    std::optional<StatusModel> saved;
    try {
        // The charge is copied into the status, and the transaction receives the cut-off text with
        // it.
        auto saving = transaction->call(status->copyWith(charge), m_limitDate);
        saved = co_await saving;
    } catch (const std::exception &e) {
        // Not retried: the next tick saves a fresh sample.
        qCWarning(lcExport) << "status sample not saved:" << e.what();
    }
    // Emitted only for a stored sample and a live service.
    if (self && saved) {
        emit statusSaved(*saved);
    }
}
