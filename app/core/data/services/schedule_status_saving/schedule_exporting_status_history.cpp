/*
 * Runs the automatic export. Settings are read at construction and whenever a watched key changes,
 * and a date already passed triggers one immediate export. A cron job wakes daily at the date's
 * hour and minute and exports once the date has come. Each export moves the stored date to its
 * next future occurrence without notifying observers. A load counter and QPointer guards make
 * results of superseded loads, or of a destroyed service, drop out.
 */
#include "schedule_exporting_status_history.h"

#include "core/data/services/export_data/export_status_history_service.h"
#include "core/data/services/local_storage/local_storage.h"
#include "core/platform/clock.h"
#include "core/platform/log_categories.h"

#include <QDir>
#include <QPointer>
#include <QTimeZone>

namespace {
/** `date` on the clock's wall clock, so that its hour and minute are the ones the scheduler matches. */
QDateTime onClockOf(const QDateTime &date, const QDateTime &now)
{
    // A Qt::TimeZone clock gets the date in its zone, and any other spec gets local time. For
    // example, 14:00 UTC on a clock at UTC−3 becomes 11:00, the hour the daily task is set to.
    return now.timeSpec() == Qt::TimeZone ? date.toTimeZone(now.timeZone()) : date.toLocalTime();
}
} // namespace

ScheduleExportingStatusHistoryImpl::ScheduleExportingStatusHistoryImpl(
    std::shared_ptr<CronScheduler> scheduler, std::shared_ptr<Clock> clock,
    std::shared_ptr<ExportStatusHistoryService> exporter, std::shared_ptr<LocalStorage> storage, QObject *parent)
    : ScheduleExportingStatusHistory(parent),
      IStorageObserver({StatusExportingKeys::enabled, StatusExportingKeys::settings}),
      m_scheduler(std::move(scheduler)),
      m_clock(std::move(clock)),
      m_exporter(std::move(exporter)),
      m_storage(std::move(storage))
{
    loadSettings();
    m_storage->addObserver(this);
}

ScheduleExportingStatusHistoryImpl::~ScheduleExportingStatusHistoryImpl()
{
    m_storage->removeObserver(this);
    // The scheduled callback captures this, so the job is cancelled before the object goes.
    cancel();
}

QString ScheduleExportingStatusHistoryImpl::exportFileName(const QString &folder, const QDateTime &now)
{
    // Two-digit day, month and year, then hour and minute, so two exports in the same minute share
    // a name.
    const QString name = QStringLiteral("historico") + now.toString(QStringLiteral("ddMMyy_HHmm"));
    // A folder already ending in either separator does not get a second one.
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) {
        return folder + name;
    }
    return folder + QDir::separator() + name;
}

CronSchedule ScheduleExportingStatusHistoryImpl::exportSchedule(const QDateTime &date)
{
    CronSchedule s;
    s.minutes = CronField::value(date.time().minute());
    s.hours = CronField::value(date.time().hour());
    return s;
}

void ScheduleExportingStatusHistoryImpl::start()
{
    // Needs settings with a date and no existing job. A call while scheduled does nothing, which
    // is why onUpdate cancels first.
    if (m_job || !m_settings || !m_settings->exportingDate) {
        return;
    }
    m_job = m_scheduler->schedule(exportSchedule(*m_settings->exportingDate), [this]() { return onScheduled(); });
}

void ScheduleExportingStatusHistoryImpl::cancel()
{
    if (m_job) {
        m_scheduler->cancel(*m_job);
        m_job.reset();
    }
}

void ScheduleExportingStatusHistoryImpl::onUpdate(const QString &, const QVariant &)
{
    // Any change to either key drops the job. The reload reschedules it from the fresh settings
    // through verifyExportingDate.
    cancel();
    loadSettings();
}

QCoro::Task<> ScheduleExportingStatusHistoryImpl::loadSettings()
{
    // Each load takes a new number. A load that finishes after a newer one has started is
    // discarded at the check below.
    const quint64 load = ++m_loads;
    QPointer<ScheduleExportingStatusHistoryImpl> self(this);
    std::shared_ptr<LocalStorage> storage = m_storage;
    bool enabled = false;
    std::optional<StatusExportingModel> settings;
    try {
        auto readFlag = storage->get<bool>(StatusExportingKeys::enabled);
        enabled = (co_await readFlag).value_or(false);
        auto readJson = storage->get<QString>(StatusExportingKeys::settings);
        const std::optional<QString> json = co_await readJson;
        if (enabled && json) {
            settings = StatusExportingModel::fromJson(*json);
        }
    } catch (const std::exception &e) {
        qCWarning(lcExport) << "automatic export settings not loaded:" << e.what();
        // A failed read leaves nothing scheduled rather than half-read settings.
        enabled = false;
        settings.reset();
    }
    if (!self || load != m_loads) {
        co_return;
    }
    m_isExportingEnabled = enabled;
    m_settings = settings;
    if (m_settings && m_settings->exportingDate) {
        // Converted once at load, so the cron hour and the comparisons with now use one clock.
        m_settings->exportingDate = onClockOf(*m_settings->exportingDate, m_clock->now());
    }
    // handleExporting and rescheduleExport dereference frequency, type and path without checking,
    // so settings missing any of them are dropped.
    if (m_settings && (!m_settings->exportingFrequency || !m_settings->exportType || !m_settings->exportingPath)) {
        qCWarning(lcExport) << "automatic export settings incomplete: nothing scheduled";
        m_settings.reset();
    }
    if (m_settings) {
        verifyExportingDate();
    }
}

void ScheduleExportingStatusHistoryImpl::verifyExportingDate()
{
    if (!m_isExportingEnabled || !m_settings || !m_settings->exportingDate) {
        return;
    }
    if (m_clock->now() >= *m_settings->exportingDate) {
        // Missed while the application was not running: once now, not once per missed date.
        handleExporting();
    }
    // start does not wait for the export. The job's hour and minute come from the date as loaded.
    start();
}

QCoro::Task<> ScheduleExportingStatusHistoryImpl::onScheduled()
{
    // The daily wake-up does nothing until the stored date has come, or while an export is still
    // running.
    if (m_exporting || !m_settings || !m_settings->exportingDate || m_clock->now() < *m_settings->exportingDate) {
        co_return;
    }
    auto exporting = handleExporting();
    co_await exporting;
}

QCoro::Task<> ScheduleExportingStatusHistoryImpl::handleExporting()
{
    if (m_exporting || !m_settings) {
        co_return;
    }
    // Blocks a second export, from the scheduler or from a reload, until this one ends.
    m_exporting = true;
    // Taken before the export so rescheduleExport can tell whether the settings were reloaded
    // meanwhile.
    const quint64 load = m_loads;
    QPointer<ScheduleExportingStatusHistoryImpl> self(this);
    std::shared_ptr<ExportStatusHistoryService> exporter = m_exporter;
    const StatusExportingModel settings = *m_settings;
    const QDateTime now = m_clock->now();
    qCInfo(lcExport) << "automatic export of the status history";
    try {
        // The outcome (no data, file in use…) reaches the user through the engine's notices; the date moves on
        // whatever it is, so a failed export waits for its next date.
        auto exporting = exporter->call(*settings.exportType,
                                        ExportingFrequencies::getFilters(*settings.exportingFrequency, now),
                                        exportFileName(*settings.exportingPath, now));
        co_await exporting;
    } catch (const std::exception &e) {
        qCWarning(lcExport) << "automatic export failed:" << e.what();
    }
    // If the service was destroyed during the export, the flag and the date are left as they are.
    if (!self) {
        co_return;
    }
    m_exporting = false;
    auto rescheduling = rescheduleExport(load);
    co_await rescheduling;
}

QCoro::Task<> ScheduleExportingStatusHistoryImpl::rescheduleExport(quint64 load)
{
    if (load != m_loads || !m_settings) {
        // The settings were rewritten during the export: they carry their own date, which must not be overwritten.
        co_return;
    }
    const QDateTime now = m_clock->now();
    const QDateTime next =
        ExportingFrequencies::reschedule(m_settings->exportingDate.value_or(now), *m_settings->exportingFrequency, now);
    m_settings = m_settings->copyWith(next);
    std::shared_ptr<LocalStorage> storage = m_storage;
    try {
        // Without notice: the observers (this service among them) would cancel the running schedule.
        auto storing = storage->set(StatusExportingKeys::settings, m_settings->toJson(), false);
        co_await storing;
        qCInfo(lcExport).noquote() << "next automatic export" << next.toString(Qt::ISODate);
    } catch (const std::exception &e) {
        qCWarning(lcExport) << "next automatic export date not stored:" << e.what();
    }
}
