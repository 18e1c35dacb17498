// The recording and export settings records, the storage estimate, the history size and clearing services and
// the feature switches.
#include "core/data/services/local_storage/shared_preferences_storage.h"
#include "core/data/services/schedule_status_saving/clean_status_history_data_service.h"
#include "core/data/services/schedule_status_saving/enabled_state_service.h"
#include "core/data/services/schedule_status_saving/load_database_size_service.h"
#include "core/data/services/schedule_status_saving/status_exporting_model.h"
#include "core/data/services/schedule_status_saving/status_recording_model.h"
#include "core/data/services/schedule_status_saving/storage_estimate.h"
#include "core/data/services/sqlite/sqlite_service.h"
#include "core/models/errors.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "support/finish.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
// Invalid JSON or a non-object document gives an empty object, so the key checks fail instead of
// throwing.
QJsonObject objectOf(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}
} // namespace

TEST(RecordingSettings, RecordingModelJsonHasExactlyItsFourKeys)
{
    const StatusRecordingModel model{RecordingInterval::month, 3, 15, std::nullopt};
    const QJsonObject json = objectOf(model.toJson());
    EXPECT_EQ(json.keys(), QStringList({"databaseSize", "maxRecordingPeriod", "recordingInterval",
                                        "recordingToDatabasePeriod"}));
    EXPECT_EQ(json.value("recordingInterval").toString(), "month");
    // An absent size is written as JSON null, not left out, which keeps the key count at four.
    EXPECT_TRUE(json.value("databaseSize").isNull());
    EXPECT_EQ(StatusRecordingModel::fromJson(model.toJson()), model);
    // Even the empty model writes all four keys.
    EXPECT_EQ(objectOf(StatusRecordingModel::empty().toJson()).size(), 4);
    // A null interval decodes to the empty model, unlike an unknown interval name, which throws
    // below.
    EXPECT_EQ(StatusRecordingModel::fromJson(R"({"recordingInterval":null})"), StatusRecordingModel::empty());

    // A retention of no units (or fewer) would have every save delete the whole history.
    for (const char *bad : {R"({"recordingInterval":"fortnight"})", R"({"maxRecordingPeriod":"three"})", "[1]", "{",
                            R"({"maxRecordingPeriod":0})", R"({"maxRecordingPeriod":-3})"}) {
        // Unknown names, a wrong value type, an array, truncated JSON and a retention count of
        // zero or below must each throw InvalidArgumentError rather than fall back to defaults.
        SCOPED_TRACE(bad);
        EXPECT_THROW((void)StatusRecordingModel::fromJson(QString::fromLatin1(bad)), InvalidArgumentError);
    }
}

TEST(RecordingSettings, ExportingModelKeepsItsDateAsMillisecondsSince1970)
{
    // The 123 ms part makes the round trip prove the date is not cut to whole seconds.
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(1'710'241'200'123);
    const StatusExportingModel model{"C:\\Relatorios", ExportType::xlsx, ExportingFrequency::weekly, date};
    const QJsonObject json = objectOf(model.toJson());
    EXPECT_EQ(json.keys(), QStringList({"exportingDate", "exportingFrequency", "exportingPath", "exportingType"}));
    EXPECT_EQ(json.value("exportingDate").toInteger(), 1'710'241'200'123);
    EXPECT_EQ(json.value("exportingType").toString(), "xlsx");
    EXPECT_EQ(json.value("exportingFrequency").toString(), "weekly");
    EXPECT_EQ(StatusExportingModel::fromJson(model.toJson()), model);
    // Missing keys take default-constructed type, frequency and date; only the given path is kept.
    EXPECT_EQ(StatusExportingModel::fromJson(R"({"exportingPath":"/x"})"), (StatusExportingModel{"/x", {}, {}, {}}));

    for (const char *bad : {R"({"exportingType":"docx"})", R"({"exportingFrequency":"hourly"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW((void)StatusExportingModel::fromJson(QString::fromLatin1(bad)), InvalidArgumentError);
    }
}

TEST(RecordingSettings, StorageEstimate)
{
    // A 1 s cadence gives 86 400 rows a day.
    EXPECT_EQ(StorageEstimate::rowsPerDay(1), 86'400);
    // 86 400 / 7 = 12 342.86 is rounded up, so the estimate does not undercount; 86 400 / 60 = 1
    // 440 needs no rounding.
    EXPECT_EQ(StorageEstimate::rowsPerDay(7), 12'343); // 12 342.86 rounds up
    EXPECT_EQ(StorageEstimate::rowsPerDay(60), 1'440);

    struct Case {
        std::optional<qint64> n;
        std::optional<RecordingInterval> interval;
        std::optional<qint64> seconds;
        std::optional<qint64> bytes;
    };
    // Each size is rowsPerDay for the cadence, times the days in n intervals (day 1, week 7, month
    // 30, year 365), times 38 bytes a row; two weeks at 60 s is 1 440 × 14 × 38. Any missing input
    // gives no estimate.
    const Case cases[] = {
        {1, RecordingInterval::day, 60, 1'440 * 38},
        {2, RecordingInterval::week, 60, 1'440 * 14 * 38},
        {1, RecordingInterval::month, 1, 86'400LL * 30 * 38},
        {1, RecordingInterval::year, 15, 5'760LL * 365 * 38},
        {std::nullopt, RecordingInterval::day, 60, std::nullopt},
        {1, std::nullopt, 60, std::nullopt},
        {1, RecordingInterval::day, std::nullopt, std::nullopt},
        // beyond 64 bits: the largest estimate, not an overflow
        {std::numeric_limits<qint64>::max() / 100, RecordingInterval::year, 1, std::numeric_limits<qint64>::max()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(StorageEstimate::totalHardDiskStorageSizeInBytes(c.n, c.interval, c.seconds), c.bytes);
    }

    // The number keeps one decimal in the largest unit it reaches: 1 048 575 bytes is still 1024.0
    // KB, one byte more is 1.0 MB; zero bytes is 0.0 KB, but an absent size prints just 0.
    const std::pair<std::optional<qint64>, const char *> sizes[] = {
        {std::nullopt, "0"},          {0, "0.0 KB"},           {1'536, "1.5 KB"},
        {1'048'575, "1024.0 KB"},     {1'048'576, "1.0 MB"},   {1'073'741'823, "1024.0 MB"},
        {1'073'741'824, "1.0 GB"},    {1'610'612'736, "1.5 GB"},
    };
    for (const auto &[bytes, text] : sizes) {
        EXPECT_EQ(StorageEstimate::convertBytes(bytes), QString::fromLatin1(text));
    }
}

TEST(RecordingSettings, HistorySizeAndClearing)
{
    QTemporaryDir dir;
    // Each test gets a new file; the insert below relies on the service having created
    // status_history.
    auto db = std::make_shared<SQLiteService>(dir.filePath("voltara.db"));
    LoadDatabaseSizeServiceImpl size(db);
    CleanStatusHistoryDataServiceImpl clean(db);
    // An empty history has size 0 and clearing it returns false.
    EXPECT_EQ(finish(size.call()), 0);
    EXPECT_FALSE(finish(clean.call()));

    finish(db->run([](SqliteDatabase &d) {
        return d.execute({"INSERT INTO status_history (input_voltage, output_voltage, power, frequency, "
                          "battery_charge, battery_voltage, temperature, status) "
                          "VALUES (1, 1, 1, 1, 1, 1, 1, 0), (2, 2, 2, 2, 2, 2, 2, 0)",
                          {}});
    }));
    // Two rows read back as 2 × 38, the same per-row figure the estimate uses.
    EXPECT_EQ(finish(size.call()), 2 * 38);
    // Clearing a non-empty history returns true and leaves size 0.
    EXPECT_TRUE(finish(clean.call()));
    EXPECT_EQ(finish(size.call()), 0);

    // A database that cannot be opened: no size, nothing cleared, nothing thrown.
    auto broken = std::make_shared<SQLiteService>(dir.filePath("voltara.db/not-a-file.db"));
    // This path puts a file under voltara.db, which is a regular file, so the database cannot
    // open; both services return their empty answers.
    EXPECT_EQ(finish(LoadDatabaseSizeServiceImpl(broken).call()), 0);
    EXPECT_FALSE(finish(CleanStatusHistoryDataServiceImpl(broken).call()));
}

TEST(RecordingSettings, SwitchesReadTheirKeyAndWriteItWithNotice)
{
    QTemporaryDir dir;
    auto storage = std::make_shared<SharedPreferencesStorage>(dir.filePath("settings.ini"));
    // Only the export switch is stored beforehand; the other two read as false because their keys
    // are absent.
    finish(storage->set("is_automatic_export_enabled", true));

    struct Observer final : IStorageObserver {
        using IStorageObserver::IStorageObserver;
        void onUpdate(const QString &key, const QVariant &value) override { heard << key + "=" + value.toString(); }
        QStringList heard;
    } observer({"is_data_recording_enabled", "is_automatic_export_enabled", "email_alerts_enabled_key"});
    storage->addObserver(&observer);

    StatusRecordingEnabledStateService recording(storage);
    StatusExportingEnabledStateService exporting(storage);
    EmailAlertsEnabledStateService email(storage);
    EXPECT_FALSE(recording.isEnabled());
    EXPECT_TRUE(exporting.isEnabled());
    EXPECT_FALSE(email.isEnabled());

    finish(recording.update(true));
    finish(email.update(true));
    EXPECT_TRUE(recording.isEnabled());
    // Only the two updates are heard, in order; the export key was written before the observer was
    // added.
    EXPECT_EQ(observer.heard, QStringList({"is_data_recording_enabled=true", "email_alerts_enabled_key=true"}));
    // The update reaches storage under the email switch's own key, not only the notice.
    EXPECT_EQ(finish(storage->get<bool>("email_alerts_enabled_key")), true);
    // Removed before the stack object goes out of scope, since storage was given its address.
    storage->removeObserver(&observer);
}
