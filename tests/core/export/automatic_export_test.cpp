// The automatic export: the date arithmetic, and the service in virtual time with a recording export service.
#include "export_fakes.h"
#include "recording_fakes.h"

#include "core/data/services/export_data/export_status_history_service.h"
#include "core/data/services/local_storage/shared_preferences_storage.h"
#include "core/data/services/schedule_status_saving/schedule_exporting_status_history.h"
#include "core/platform/cron_scheduler.h"
#include "core/platform/manual_clock.h"

#include <QDir>
#include <QTemporaryDir>

#include "support/finish.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Converts to kZone and drops seconds, so every comparison in this file is at minute precision in
// that zone.
QString text(const QDateTime &t)
{
    return t.toTimeZone(kZone).toString("yyyy-MM-dd HH:mm");
}

/** Records the exports asked for, at the clock's time; may hold one open until a gate opens. */
class RecordingExportService final : public ExportStatusHistoryService
{
public:
    explicit RecordingExportService(std::shared_ptr<Clock> clock) : m_clock(std::move(clock)) {}

    // One requested export: `at` is the clock's time when the call started, and `path` is empty
    // when none was given.
    struct Export {
        QString at;
        ExportType type;
        QList<FilterQuery> filters;
        QString path;
    };
    QList<Export> exports;
    // When set, each call records its export and then stays suspended until the gate opens. This
    // lets a test change settings while an export is running.
    Gate *gate = nullptr;

    // Records before waiting, so the entry is visible to the test even while the gate holds the
    // call.
    QCoro::Task<> call(ExportType type, QList<FilterQuery> filters, std::optional<QString> path) override
    {
        exports << Export{text(m_clock->now()), type, filters, path.value_or(QString())};
        if (gate) {
            co_await gate->wait();
        }
    }

    [[nodiscard]] QStringList times() const
    {
        QStringList list;
        for (const Export &e : exports) {
            list << e.at;
        }
        return list;
    }

private:
    std::shared_ptr<Clock> m_clock;
};

class AutomaticExportTest : public ::testing::Test
{
protected:
    // Storage is a file inside dir, so a directory that failed to be created would make every test
    // meaningless.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    /** Writes the settings, then the switch, as the settings screen does. */
    void store(bool enabled, ExportingFrequency frequency, const char *date)
    {
        // Writes the settings first and the enabled switch last. The service reacts to each write,
        // so switching on last lets it see the new date and frequency.
        finish(storage->set(StatusExportingKeys::settings,
                            StatusExportingModel{"/srv/relatorios", ExportType::csv, frequency, local(date)}.toJson()));
        finish(storage->set(StatusExportingKeys::enabled, enabled));
    }

    void startAt(const char *now)
    {
        // The service is built last, once its clock, scheduler, exporter and storage exist.
        // Building it may export at once when the stored date has already passed.
        clock = std::make_shared<ManualClock>(local(QString::fromLatin1(now)));
        scheduler = std::make_shared<CronScheduler>(clock);
        exporter = std::make_shared<RecordingExportService>(clock);
        service = std::make_unique<ScheduleExportingStatusHistoryImpl>(scheduler, clock, exporter, storage);
    }

    /** The next export date as stored. */
    QString storedDate()
    {
        // Returns an empty string when no settings are stored.
        const auto json = finish(storage->get<QString>(StatusExportingKeys::settings));
        return json ? text(*StatusExportingModel::fromJson(*json).exportingDate) : QString();
    }

    QTemporaryDir dir;
    // dir is declared before storage, so it is created first and the settings file path is valid
    // when storage is built.
    std::shared_ptr<SharedPreferencesStorage> storage =
        std::make_shared<SharedPreferencesStorage>(dir.filePath("settings.ini"));
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<CronScheduler> scheduler;
    std::shared_ptr<RecordingExportService> exporter;
    std::unique_ptr<ScheduleExportingStatusHistoryImpl> service;
};

} // namespace

// Each case reschedules repeatedly, using the previous result as both the date and the new now, so
// each later step moves exactly one period. Annually adds 365 days: 2023-03-01 becomes 2024-02-29,
// then 2025-02-28. After days off, the date jumps to the first slot after now at its own time of
// day: 2024-03-10 08:00 seen at 2024-03-12 10:00 becomes 2024-03-13 08:00.
TEST(ExportingFrequencies, RescheduleMovesToTheFirstFutureDate)
{
    struct Case {
        const char *name;
        ExportingFrequency frequency;
        const char *date;
        const char *now;
        QStringList next; // successive results, each rescheduled from the previous one
    };
    const Case cases[] = {
        {"daily", ExportingFrequency::daily, "2024-03-10 08:00:00", "2024-03-10 08:00:00",
         {"2024-03-11 08:00", "2024-03-12 08:00"}},
        {"daily after days off", ExportingFrequency::daily, "2024-03-10 08:00:00", "2024-03-12 10:00:00",
         {"2024-03-13 08:00"}},
        {"weekly keeps the weekday", ExportingFrequency::weekly, "2024-03-13 18:30:00", "2024-03-13 18:30:00",
         {"2024-03-20 18:30", "2024-03-27 18:30"}},
        {"monthly from the 31st follows the month ends", ExportingFrequency::monthly, "2025-01-31 10:00:00",
         "2025-01-31 10:00:00", {"2025-02-28 10:00", "2025-03-31 10:00", "2025-04-30 10:00", "2025-05-31 10:00"}},
        {"monthly from the 31st in a leap year", ExportingFrequency::monthly, "2024-01-31 10:00:00",
         "2024-01-31 10:00:00", {"2024-02-29 10:00", "2024-03-31 10:00"}},
        {"monthly from the 30th carries over February", ExportingFrequency::monthly, "2025-01-30 10:00:00",
         "2025-01-30 10:00:00", {"2025-03-02 10:00", "2025-04-02 10:00"}},
        {"annually is 365 days", ExportingFrequency::annually, "2023-03-01 12:00:00", "2023-03-01 12:00:00",
         {"2024-02-29 12:00", "2025-02-28 12:00"}},
        // after years without the application, the dates the steps would have reached, found in one go
        {"daily after years off", ExportingFrequency::daily, "2001-03-10 08:00:00", "2024-03-12 10:00:00",
         {"2024-03-13 08:00"}},
        {"monthly from the 30th after years off", ExportingFrequency::monthly, "2001-01-30 10:00:00",
         "2025-01-15 10:00:00", {"2025-02-02 10:00", "2025-03-02 10:00"}},
        {"monthly from the 31st after years off", ExportingFrequency::monthly, "2001-01-31 10:00:00",
         "2025-02-28 11:00:00", {"2025-03-31 10:00"}},
        {"annually after years off", ExportingFrequency::annually, "2001-03-01 12:00:00", "2025-06-01 12:00:00",
         {"2026-02-23 12:00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDateTime date = local(QString::fromLatin1(c.date));
        QDateTime now = local(QString::fromLatin1(c.now));
        QStringList next;
        for (qsizetype i = 0; i < c.next.size(); ++i) {
            // Setting now to the result makes the next call start from a date that has just
            // arrived, so it moves exactly one period.
            date = ExportingFrequencies::reschedule(date, c.frequency, now);
            next << text(date);
            now = date;
        }
        EXPECT_EQ(next, c.next);
    }

    // A damaged setting 250 000 years back: the next date comes at once, not after a hundred million steps.
    const QDateTime ancient = QDateTime::fromMSecsSinceEpoch(-8'000'000'000'000'000);
    const QDateTime now = local(QStringLiteral("2024-03-12 10:00:00"));
    for (const auto &[frequency, days] : {std::pair{ExportingFrequency::daily, 1}, std::pair{ExportingFrequency::weekly, 7},
                                          std::pair{ExportingFrequency::monthly, 31},
                                          std::pair{ExportingFrequency::annually, 365}}) {
        // For each frequency, the result is after now and no more than one period away, with
        // monthly taken as at most 31 days.
        const QDateTime next = ExportingFrequencies::reschedule(ancient, frequency, now);
        EXPECT_GT(next, now);
        EXPECT_LE(now.daysTo(next), days);
    }
}

// The filters bound created_at from one period before now up to now, upper bound first; the list
// comparison depends on that order. A month back from 2024-03-31 clamps to 2024-02-29.
TEST(ExportingFrequencies, FiltersCoverThePeriodBeforeTheExport)
{
    const QDateTime now = local("2024-03-31 10:00:00");
    const std::pair<ExportingFrequency, const char *> cases[] = {
        {ExportingFrequency::daily, "2024-03-30 10:00:00"},
        {ExportingFrequency::weekly, "2024-03-24 10:00:00"},
        {ExportingFrequency::monthly, "2024-02-29 10:00:00"},
        {ExportingFrequency::annually, "2023-03-31 10:00:00"},
    };
    for (const auto &[frequency, start] : cases) {
        EXPECT_EQ(ExportingFrequencies::getFilters(frequency, now),
                  QList<FilterQuery>({{"created_at", SqlOperator::lessThanOrEqual, "2024-03-31 10:00:00"},
                                      {"created_at", SqlOperator::greaterThanOrEqual, QString::fromLatin1(start)}}));
    }
}

TEST_F(AutomaticExportTest, AfterDaysOffOneExportCatchesUpAndTheDailyScheduleGoesOn)
{
    // The stored date is two days in the past when the service starts: one export runs at start
    // time instead of one per missed day.
    store(true, ExportingFrequency::daily, "2024-03-10 08:00:00");
    startAt("2024-03-12 10:00:00");

    ASSERT_EQ(exporter->exports.size(), 1);
    const auto &first = exporter->exports.first();
    // The file name is "historico" plus the export time as ddMMyy_HHmm: 2024-03-12 10:00 gives
    // 120324_1000.
    EXPECT_EQ(first.path, QStringLiteral("/srv/relatorios") + QDir::separator() + "historico120324_1000");
    EXPECT_EQ(first.type, ExportType::csv);
    EXPECT_EQ(first.filters, ExportingFrequencies::getFilters(ExportingFrequency::daily, local("2024-03-12 10:00:00")));
    EXPECT_EQ(storedDate(), "2024-03-13 08:00");

    // From 03-13 on, exports come at the stored 08:00 each day, and the stored date is always one
    // day ahead of the last export.
    clock->advanceTo(local("2024-03-15 09:00:00"));
    EXPECT_EQ(exporter->times(),
              QStringList({"2024-03-12 10:00", "2024-03-13 08:00", "2024-03-14 08:00", "2024-03-15 08:00"}));
    EXPECT_TRUE(exporter->exports.last().path.endsWith("historico150324_0800"));
    EXPECT_EQ(storedDate(), "2024-03-16 08:00");
}

TEST_F(AutomaticExportTest, MonthlyFromThe31stExportsOnEveryStoredDate)
{
    // Starting an hour before the date exports nothing; the first export comes at the stored time.
    store(true, ExportingFrequency::monthly, "2025-01-31 10:00:00");
    startAt("2025-01-31 09:00:00");
    EXPECT_TRUE(exporter->exports.isEmpty());
    clock->advanceTo(local("2025-06-01 00:00:00"));
    EXPECT_EQ(exporter->times(), QStringList({"2025-01-31 10:00", "2025-02-28 10:00", "2025-03-31 10:00",
                                              "2025-04-30 10:00", "2025-05-31 10:00"}));
    // After May 31, the next date is the end of June.
    EXPECT_EQ(storedDate(), "2025-06-30 10:00");
}

TEST_F(AutomaticExportTest, AnnuallyAcross29February)
{
    // Exports on 2023-03-01 and then 365 days later, on 2024-02-29; the next date is a further 365
    // days on.
    store(true, ExportingFrequency::annually, "2023-03-01 12:00:00");
    startAt("2023-03-01 11:00:00");
    clock->advanceTo(local("2024-03-02 00:00:00"));
    EXPECT_EQ(exporter->times(), QStringList({"2023-03-01 12:00", "2024-02-29 12:00"}));
    EXPECT_EQ(storedDate(), "2025-02-28 12:00");
}

TEST_F(AutomaticExportTest, TheSwitchAndTheSettingsTakeEffectAtOnce)
{
    // Stored switched off: time passes with no export and nothing scheduled.
    store(false, ExportingFrequency::daily, "2024-03-10 08:00:00");
    startAt("2024-03-12 10:00:00");
    clock->advanceTo(local("2024-03-13 09:00:00"));
    EXPECT_TRUE(exporter->exports.isEmpty());
    EXPECT_FALSE(service->isScheduled());

    // On, with a date that has passed: an export at once.
    finish(storage->set(StatusExportingKeys::enabled, true));
    EXPECT_EQ(exporter->times(), QStringList({"2024-03-13 09:00"}));
    EXPECT_EQ(storedDate(), "2024-03-14 08:00");

    // Switching off stops the daily exports; the advance below crosses two slots with no new
    // export.
    finish(storage->set(StatusExportingKeys::enabled, false));
    clock->advanceTo(local("2024-03-16 09:00:00"));
    EXPECT_EQ(exporter->exports.size(), 1);

    // Settings written by the screen while an export runs are kept, not overwritten by its next date.
    store(true, ExportingFrequency::daily, "2024-03-16 09:30:00");
    Gate gate;
    exporter->gate = &gate;
    clock->advanceTo(local("2024-03-16 09:30:30"));
    // mid(1) skips the 03-13 export. ASSERT makes sure the held export has started before the
    // settings are changed underneath it.
    ASSERT_EQ(exporter->times().mid(1), QStringList({"2024-03-16 09:30"}));
    store(true, ExportingFrequency::weekly, "2024-03-20 07:00:00");
    gate.open();
    // Once the held export ends, the weekly date written during it survives instead of the daily
    // next date, 2024-03-17 09:30.
    EXPECT_EQ(storedDate(), "2024-03-20 07:00");
}
