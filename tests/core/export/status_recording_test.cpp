// The status recording in virtual time: cadence, retention limit, connection state and settings changes; and the
// saving transaction over a real database file.
#include "recording_fakes.h"

#include "core/data/services/local_storage/shared_preferences_storage.h"
#include "core/data/services/schedule_status_saving/recording_schedule.h"
#include "core/data/services/schedule_status_saving/schedule_status_saving_service.h"
#include "core/data/services/sqlite/sqlite_service.h"
#include "core/platform/cron_scheduler.h"
#include "core/platform/manual_clock.h"
#include "core/utils/date_formats.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include "support/finish.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// batteryCharge is left unset; saved samples take the charge from the battery service, as the
// later charge of 50 shows.
StatusModel sample()
{
    StatusModel s;
    s.inputVoltage = 220;
    s.outputVoltage = 220;
    s.power = 45;
    s.frequency = 60;
    s.batteryVoltage = 13.2;
    s.temperature = 25;
    return s;
}

class StatusRecordingTest : public ::testing::Test
{
protected:
    // Every path below lives in dir, so nothing else can run without it.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    /** Starts the recorder at `start`, with the given custom settings stored (and switched on or off). */
    void startAt(const char *start, std::optional<QString> json = {}, bool enabled = true)
    {
        // The previous service is dropped first, so nothing from an earlier case keeps running
        // while the fixture is rebuilt.
        service.reset();
        // Both keys are cleared because the settings file outlives each case; an omitted json then
        // truly means nothing stored.
        finish(storage->remove(StatusRecordingKeys::enabled));
        finish(storage->remove(StatusRecordingKeys::settings));
        // Starting 300 ms past the second puts the first save on the next whole cadence second,
        // not at the start time.
        clock = std::make_shared<ManualClock>(local(QString::fromLatin1(start)));
        scheduler = std::make_shared<CronScheduler>(clock);
        // The transaction shares the scheduler's clock so its recorded times are the virtual save
        // times.
        transaction = std::make_shared<FakeSavingTransaction>(clock);
        if (json) {
            // Written before the service is built, so it finds them when it starts.
            finish(storage->set(StatusRecordingKeys::enabled, enabled));
            finish(storage->set(StatusRecordingKeys::settings, *json));
        }
        status->status = sample();
        service = std::make_unique<ScheduleStatusSavingServiceImpl>(scheduler, clock, storage, transaction, status,
                                                                     connection, battery);
        QCoreApplication::processEvents(); // the connection state arrives through the event loop
    }

    static QString settings(const char *interval, int n, int seconds)
    {
        // Stored settings JSON from an interval name, a count n of those intervals kept as
        // history, and a cadence in seconds, with no size.
        return StatusRecordingModel{recordingIntervalFromName(QString::fromLatin1(interval)), n, seconds, {}}.toJson();
    }

    // Must stay declared before storage, whose initializer takes its file path from dir.
    QTemporaryDir dir;
    std::shared_ptr<SharedPreferencesStorage> storage =
        std::make_shared<SharedPreferencesStorage>(dir.filePath("settings.ini"));
    std::shared_ptr<FakeStatusService> status = std::make_shared<FakeStatusService>();
    std::shared_ptr<FakeConnectionService> connection = std::make_shared<FakeConnectionService>();
    std::shared_ptr<FakeBatteryService> battery = std::make_shared<FakeBatteryService>();
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<CronScheduler> scheduler;
    std::shared_ptr<FakeSavingTransaction> transaction;
    std::unique_ptr<ScheduleStatusSavingServiceImpl> service;
};

} // namespace

TEST_F(StatusRecordingTest, SavesAtTheWallClockSecondsOfTheCadence)
{
    struct Case {
        std::optional<QString> json;
        std::chrono::seconds span;
        QStringList times;
    };
    // Saves fall on wall-clock multiples of the cadence: from 10:00:00.300 a 15 s cadence first
    // saves at 10:00:15, and 61 s reaches 10:01:00.300, just after the fourth.
    const Case cases[] = {
        {settings("day", 1, 15), 61s, {"10:00:15", "10:00:30", "10:00:45", "10:01:00"}},
        {settings("day", 1, 60), 180s, {"10:01:00", "10:02:00", "10:03:00"}},
        {std::nullopt, 120s, {"10:01:00", "10:02:00"}}, // nothing stored: one a minute
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json.value_or("defaults").toStdString());
        // Each case rebuilds the fixture, so the previous case's saves go with the old
        // transaction.
        startAt("2025-03-31 10:00:00.300", c.json);
        clock->advance(c.span);
        EXPECT_EQ(transaction->times(), c.times);
    }
}

TEST_F(StatusRecordingTest, CustomSettingsSwitchedOffLeaveTheDefaultsInForceAndTheStoredOnesUntouched)
{
    const QString custom = settings("month", 3, 15);
    startAt("2025-03-31 10:00:00.300", custom, false);
    // Switched off, the stored month settings are ignored: the default one-minute cadence saves
    // once, at 10:01:00.
    clock->advance(60s);
    EXPECT_EQ(transaction->times(), QStringList({"10:01:00"}));
    // The default retention is one day, so the limit is 2025-03-30 10:01:00.
    EXPECT_EQ(transaction->saves.front().limitDate, "2025-03-30 10:01:00");
    // Ignoring the settings does not rewrite them in storage.
    EXPECT_EQ(finish(storage->get<QString>(StatusRecordingKeys::settings)), custom);
}

TEST_F(StatusRecordingTest, TheLimitDateIsTheSaveTimeMinusTheRetention)
{
    struct Case {
        const char *start;
        QString json;
        const char *limit;
    };
    // Month steps clamp to the last day: 31 March minus one month is 28 February, or 29 in the
    // leap year 2024; 29 February 2024 minus a year is 28 February 2023.
    const Case cases[] = {
        {"2025-03-31 10:00:00.300", settings("month", 1, 60), "2025-02-28 10:01:00"},
        {"2024-03-31 10:00:00.300", settings("month", 1, 60), "2024-02-29 10:01:00"},
        {"2025-03-31 10:00:00.300", settings("week", 2, 60), "2025-03-17 10:01:00"},
        {"2024-02-29 10:00:00.300", settings("year", 1, 60), "2023-02-28 10:01:00"},
        // 24 million months back is beyond the calendar arithmetic (on local time it lands in the future, which
        // would delete everything): nothing is old enough
        {"2025-03-31 10:00:00.300", settings("year", 2'000'000, 60), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start + c.json.toStdString());
        startAt(c.start, c.json);
        clock->advance(60s);
        // Exactly one save fits in the 60 s from 10:00:00.300, at 10:01:00.
        ASSERT_EQ(transaction->saves.size(), 1u);
        EXPECT_EQ(transaction->saves.front().limitDate, c.limit);
    }

    // Running for longer than the retention period keeps no more than the period: the limit follows the saves.
    startAt("2025-03-31 10:00:00.300", settings("day", 1, 60));
    // 50 hours from 10:00:00.300 on 31 March ends at 12:00:00.300 on 2 April, so the last save is
    // at 12:00:00 and its limit one day earlier.
    clock->advance(std::chrono::hours(50));
    EXPECT_EQ(transaction->saves.back().at, "12:00:00");
    EXPECT_EQ(transaction->saves.back().limitDate, "2025-04-01 12:00:00");
}

TEST_F(StatusRecordingTest, SavesOnlyWhileConnectedWithAReadingAndABatteryEstimate)
{
    startAt("2025-03-31 10:00:00.300", settings("day", 1, 15));
    // With a 15 s cadence: 10:00:15 saves; 10:00:30 to 10:02:00 pass while disconnected; 10:02:15
    // and 10:02:30 save; 10:02:45 and 10:03:00 have no reading; 10:03:15 and 10:03:30 have no
    // charge; 10:03:45 saves with charge 50.
    clock->advanceTo(local("2025-03-31 10:00:20"));
    connection->set(false);
    clock->advanceTo(local("2025-03-31 10:02:05"));
    connection->set(true);
    clock->advanceTo(local("2025-03-31 10:02:35"));
    status->status.reset();
    clock->advanceTo(local("2025-03-31 10:03:05"));
    status->status = sample();
    battery->charge.reset();
    clock->advanceTo(local("2025-03-31 10:03:35"));
    battery->charge = 50;
    clock->advanceTo(local("2025-03-31 10:03:50"));
    EXPECT_EQ(transaction->times(), QStringList({"10:00:15", "10:02:15", "10:02:30", "10:03:45"}));
    EXPECT_EQ(transaction->saves.back().status.batteryCharge, 50);
}

TEST_F(StatusRecordingTest, ASettingsChangeReschedulesAtOnce)
{
    // Nothing stored, so the default one-minute cadence runs first.
    startAt("2025-03-31 10:00:00.300");
    clock->advanceTo(local("2025-03-31 10:01:10"));
    finish(storage->set(StatusRecordingKeys::enabled, true));
    // The new 30 s cadence takes effect on the write itself: the next save is 10:01:30, without
    // waiting for the next minute.
    finish(storage->set(StatusRecordingKeys::settings, settings("week", 1, 30)));
    clock->advanceTo(local("2025-03-31 10:02:05"));
    EXPECT_EQ(transaction->times(), QStringList({"10:01:00", "10:01:30", "10:02:00"}));
    // One week back from 10:02:00 on 31 March.
    EXPECT_EQ(transaction->saves.back().limitDate, "2025-03-24 10:02:00");

    // Settings that do not decode stop the recording until the next good ones.
    finish(storage->set(StatusRecordingKeys::settings, QStringLiteral(R"({"recordingInterval":"fortnight"})")));
    // Undecodable settings cancel the schedule at once.
    EXPECT_FALSE(service->isScheduled());
    // No save happens while unscheduled, which the mid(3) below relies on.
    clock->advanceTo(local("2025-03-31 10:03:05"));
    finish(storage->set(StatusRecordingKeys::settings, settings("day", 1, 20)));
    clock->advanceTo(local("2025-03-31 10:03:25"));
    // The 20 s cadence set at 10:03:05 first fires at 10:03:20.
    EXPECT_EQ(transaction->times().mid(3), QStringList({"10:03:20"}));
}

TEST_F(StatusRecordingTest, PublishesEachSavedSampleWithItsIdAndTheEstimate)
{
    startAt("2025-03-31 10:00:00.300", settings("day", 1, 30));
    QList<StatusModel> published;
    QObject::connect(service.get(), &ScheduleStatusSavingService::statusSaved,
                     [&](const StatusModel &s) { published << s; });
    // Three slots follow, 10:00:30, 10:01:00 and 10:01:30; the middle one throws, so two samples
    // are published, with the fake's ids 1 and 2.
    clock->advance(30s);
    transaction->failing = true; // a failed save is neither published nor retried, and the schedule goes on
    clock->advance(30s);
    transaction->failing = false;
    clock->advance(30s);
    ASSERT_EQ(published.size(), 2);
    EXPECT_EQ(published[0].id, 1);
    EXPECT_EQ(published[1].id, 2);
    // The charge comes from the battery fake, since the status sample leaves it unset.
    EXPECT_EQ(published[1].batteryCharge, 87.5);
    EXPECT_EQ(published[1].inputVoltage, 220);
}

TEST(StatusSavingTransaction, InsertsTheSampleAndPurgesUpToTheLimitInclusive)
{
    QTemporaryDir dir;
    auto db = std::make_shared<SQLiteService>(dir.filePath("voltara.db"));
    // Four rows, ids 1 to 4, around the limit 2025-02-28 10:00:00: one before, one exactly at it,
    // one a second after, one well after.
    for (const char *at :
         {"2025-01-31 23:59:59", "2025-02-28 10:00:00", "2025-02-28 10:00:01", "2025-03-31 09:59:00"}) {
        finish(db->run([at](SqliteDatabase &d) {
            return d.execute({"INSERT INTO status_history (input_voltage, output_voltage, power, frequency, "
                              "battery_charge, battery_voltage, temperature, status, created_at) "
                              "VALUES (1, 1, 1, 1, 1, 1, 1, 0, ?)",
                              {QString::fromLatin1(at)}});
        }));
    }
    StatusSavingTransactionImpl transaction(db);
    StatusModel s = sample();
    s.batteryCharge = 64;
    // The limit is inclusive: rows 1 and 2 are purged, row 3, a second later, stays.
    const StatusModel saved = finish(transaction.call(s, "2025-02-28 10:00:00"));

    // The inserted row takes id 5, after the four seeded rows.
    EXPECT_EQ(saved.id, 5);
    // After both pass through the same copyWith, the rest of the returned sample must equal the
    // one passed in.
    EXPECT_EQ(saved.copyWith(std::nullopt, std::nullopt, 0), s.copyWith(std::nullopt, std::nullopt, 0));
    const auto rows = finish(db->run([](SqliteDatabase &d) {
        return d.select({"SELECT id, battery_charge, power FROM status_history ORDER BY id", {}});
    }));
    QList<qint64> ids;
    for (const QVariantMap &row : rows) {
        ids << row.value("id").toLongLong();
    }
    EXPECT_EQ(ids, QList<qint64>({3, 4, 5}));
    // The stored row has the passed charge 64 and the sample's power 45.
    EXPECT_EQ(rows.last().value("battery_charge").toInt(), 64);
    EXPECT_EQ(rows.last().value("power").toInt(), 45);
}
