/*
 * Keeps the battery replacement record from local storage and raises a daily reminder once its due
 * date has passed. The constructor registers the service as a storage observer and starts an
 * asynchronous read. A readable record becomes current and schedules a daily job that calls check.
 * Records written through save come back through onUpdate, which replaces the current one. The
 * destructor unregisters the service and cancels the job.
 */
#include "battery_change_service.h"

#include "core/data/services/local_storage/local_storage.h"
#include "core/platform/clock.h"
#include "core/platform/cron_scheduler.h"
#include "core/platform/log_categories.h"

#include <QPointer>

BatteryChangeService::BatteryChangeService(std::shared_ptr<LocalStorage> storage,
                                           std::shared_ptr<CronScheduler> scheduler, std::shared_ptr<Clock> clock,
                                           QObject *parent)
    : QObject(parent),
      IStorageObserver({kKey}),
      m_storage(std::move(storage)),
      m_scheduler(std::move(scheduler)),
      m_clock(std::move(clock))
{
    m_storage->addObserver(this);
    // start's task is not awaited. The QPointer inside it notices if the service is destroyed
    // before the read finishes.
    start();
}

BatteryChangeService::~BatteryChangeService()
{
    m_storage->removeObserver(this);
    if (m_job)
        m_scheduler->cancel(*m_job);
}

QCoro::Task<> BatteryChangeService::start()
{
    QPointer<BatteryChangeService> self(this);
    std::optional<QString> text;
    try {
        auto reading = m_storage->get<QString>(kKey);
        text = co_await reading;
    } catch (const std::exception &e) {
        qCWarning(lcStatus) << "battery record not read:" << e.what();
        co_return;
    }
    // With no stored record there is nothing to check, so no job is scheduled.
    if (!self || !text)
        co_return;
    m_current = BatteryChangeModel::fromJson(*text);
    if (!m_current) {
        qCWarning(lcStatus) << "battery record not understood:" << *text;
        co_return;
    }
    // A date-level job runs at the scheduler's first tick and then once a day; that first run is the start-up
    // check, so the reminder is not raised twice in a row.
    CronSchedule daily;
    daily.daysOfMonth = CronField::any();
    // The job captures this. The destructor cancels it by the id kept in m_job.
    m_job = m_scheduler->schedule(daily, [this]() -> QCoro::Task<> {
        check();
        co_return;
    });
}

void BatteryChangeService::check()
{
    if (!m_current)
        return;
    // Example: a last change on 31 August with a frequency of 6 falls due at the end of February.
    // From then on, each daily run emits again until a newer record moves the date.
    if (m_clock->now() >= m_current->nextChangeDate())
        emit reminderPublished(*m_current);
}

QCoro::Task<> BatteryChangeService::save(BatteryChangeModel record)
{
    co_await m_storage->set(kKey, record.toJson());
}

void BatteryChangeService::onUpdate(const QString &key, const QVariant &value)
{
    if (key != kKey)
        return;
    const std::optional<BatteryChangeModel> record = BatteryChangeModel::fromJson(value.toString());
    // A malformed update keeps the previous record instead of clearing it.
    if (record)
        m_current = record;
    else
        qCWarning(lcStatus) << "battery record not understood:" << value.toString();
}
