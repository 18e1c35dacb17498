#pragma once

#include "core/data/services/battery_change/battery_change_model.h"
#include "core/data/services/local_storage/i_storage_observer.h"

#include <QObject>

#include <QCoroTask>

#include <memory>
#include <optional>

class Clock;
class CronScheduler;
class LocalStorage;

/**
 * Keeps the battery record and, once its replacement date has come, reminds the user every day until a new
 * record is saved. The daily check is set up at start when a record exists.
 */
class BatteryChangeService final : public QObject, public IStorageObserver
{
    Q_OBJECT

public:
    static inline const QString kKey = QStringLiteral("battery_change_key");

    BatteryChangeService(std::shared_ptr<LocalStorage> storage, std::shared_ptr<CronScheduler> scheduler,
                         std::shared_ptr<Clock> clock, QObject *parent = nullptr);
    ~BatteryChangeService() override;

    [[nodiscard]] std::optional<BatteryChangeModel> current() const { return m_current; }
    /** Writes the record; the store then tells this service, which takes it as current. */
    [[nodiscard]] QCoro::Task<> save(BatteryChangeModel record);

    void onUpdate(const QString &key, const QVariant &value) override;

    /** Publishes the record when its replacement date has come. */
    void check();

signals:
    void reminderPublished(const BatteryChangeModel &record);

private:
    QCoro::Task<> start();

    std::shared_ptr<LocalStorage> m_storage;
    std::shared_ptr<CronScheduler> m_scheduler;
    std::shared_ptr<Clock> m_clock;
    std::optional<BatteryChangeModel> m_current;
    std::optional<quint64> m_job;
};
