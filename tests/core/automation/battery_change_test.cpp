#include "automation_fakes.h"

#include "core/data/services/battery_change/battery_change_service.h"
#include "core/platform/cron_scheduler.h"

#include "support/finish.h"

#include <gtest/gtest.h>

TEST(BatteryChangeModel, MonthsAreCalendarMonthsAndAMissingDayBecomesTheMonthsLast)
{
    struct Case {
        QDate from;
        int months;
        QDate due;
    };
    const Case cases[] = {
        {QDate(2025, 1, 15), 4, QDate(2025, 5, 15)},   {QDate(2025, 8, 31), 6, QDate(2026, 2, 28)},
        {QDate(2023, 8, 31), 6, QDate(2024, 2, 29)},   {QDate(2025, 10, 31), 12, QDate(2026, 10, 31)},
        {QDate(2025, 12, 31), 18, QDate(2027, 6, 30)}, {QDate(2024, 2, 29), 24, QDate(2026, 2, 28)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
        const BatteryChangeModel model{QDateTime(c.from, QTime(10, 0), Qt::LocalTime), c.months};
        EXPECT_EQ(model.nextChangeDate(), QDateTime(c.due, QTime(10, 0), Qt::LocalTime));
        EXPECT_EQ(BatteryChangeModel::fromJson(model.toJson()), model);
    }
    // Not a record: a date that is not a number, or a number of milliseconds no date-time holds.
    for (const char *text : {R"({"lastChangeDate":"x","changeFrequency":12})",
                             R"({"lastChangeDate":4.4e97,"changeFrequency":12})",
                             R"({"lastChangeDate":-1e300,"changeFrequency":12})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(BatteryChangeModel::fromJson(QString::fromLatin1(text)).has_value());
    }
}

namespace {

struct BatteryRig {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(localTime(2025, 6, 10, 9, 0));
    std::shared_ptr<CronScheduler> cron = std::make_shared<CronScheduler>(clock);
    std::shared_ptr<LocalStorage> storage = memoryStorage();
    std::unique_ptr<BatteryChangeService> service;
    int reminders = 0;

    void store(const BatteryChangeModel &record)
    {
        finish(storage->set(BatteryChangeService::kKey, record.toJson(), false));
    }
    void start()
    {
        service = std::make_unique<BatteryChangeService>(storage, cron, clock);
        QObject::connect(service.get(), &BatteryChangeService::reminderPublished, service.get(),
                         [this](const BatteryChangeModel &) { ++reminders; });
        drain();
    }
    void advance(std::chrono::milliseconds by)
    {
        clock->advance(by);
        drain();
    }
};

} // namespace

TEST(BatteryChangeService, ADueBatteryIsRemindedAtStartAndEveryDayUntilANewRecord)
{
    BatteryRig rig;
    rig.store({localTime(2025, 1, 10, 8, 0), 4}); // due 10 May
    rig.start();
    rig.advance(std::chrono::seconds(2));
    EXPECT_EQ(rig.reminders, 1);
    rig.advance(std::chrono::hours(24));
    EXPECT_EQ(rig.reminders, 2);
    rig.advance(std::chrono::hours(24));
    EXPECT_EQ(rig.reminders, 3);

    finish(rig.service->save({localTime(2025, 6, 11, 8, 0), 6}));
    EXPECT_EQ(rig.service->current()->changeFrequency, 6);
    rig.advance(std::chrono::hours(72));
    EXPECT_EQ(rig.reminders, 3);
}

TEST(BatteryChangeService, ARecordNotYetDueOrFirstSavedWhileRunningRaisesNothing)
{
    {
        BatteryRig rig;
        rig.store({localTime(2025, 3, 10, 8, 0), 4}); // due 10 July
        rig.start();
        rig.advance(std::chrono::hours(24 * 29));
        EXPECT_EQ(rig.reminders, 0);
        // The check runs at the start of each day: on the due day it is still before the recorded hour.
        rig.advance(std::chrono::hours(24));
        EXPECT_EQ(rig.reminders, 0);
        rig.advance(std::chrono::hours(24));
        EXPECT_EQ(rig.reminders, 1);
    }
    {
        BatteryRig rig;
        rig.start();
        finish(rig.service->save({localTime(2020, 1, 1, 8, 0), 4}));
        ASSERT_TRUE(rig.service->current().has_value());
        rig.advance(std::chrono::hours(48));
        EXPECT_EQ(rig.reminders, 0);
        EXPECT_EQ(rig.cron->jobCount(), 0u);
    }
}
