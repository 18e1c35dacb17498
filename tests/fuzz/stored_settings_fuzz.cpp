// The texts of every stored setting, read back the way the services read them. The first byte picks the setting,
// the rest is the stored text (UTF-8). A text either decodes or is refused with the decoder's own error; what
// decodes writes back to a text that decodes the same; and the values the services derive at once from it (the
// retention limit, the cadence, the storage estimate, the next export and battery dates) come out sound: the
// retention never reaches up to now, the next export lies after now and is found without walking every missed date.
#include "fuzz_support.h"

#include "core/data/services/alerts/alert_selection_services.h"
#include "core/data/services/battery_change/battery_change_model.h"
#include "core/data/services/local_storage/memory_secret_backend.h"
#include "core/data/services/local_storage/secure_storage.h"
#include "core/data/services/local_storage/storage_errors.h"
#include "core/data/services/local_storage/storage_values.h"
#include "core/data/services/notifiers/notification_config_model.h"
#include "core/data/services/schedule_status_saving/recording_schedule.h"
#include "core/data/services/schedule_status_saving/status_exporting_model.h"
#include "core/data/services/schedule_status_saving/status_recording_model.h"
#include "core/data/services/schedule_status_saving/storage_estimate.h"
#include "core/data/services/smtp/email_server_model.h"
#include "core/data/services/telegram/decode_telegram_bots.h"

#include "support/finish.h"

#include <QTimeZone>

namespace {

// A fixed "now": the checks must not depend on when the fuzzer runs.
const QDateTime kNow(QDate(2026, 3, 31), QTime(10, 0));

void recording(const QString &text)
{
    StatusRecordingModel stored;
    try {
        stored = StatusRecordingModel::fromJson(text);
    } catch (const InvalidArgumentError &) {
        return;
    }
    FuzzSupport::expect(StatusRecordingModel::fromJson(stored.toJson()) == stored, "recording settings change on a round trip");

    // As the recording service applies them: stored fields over the defaults.
    const StatusRecordingModel defaults = StatusRecordingModel::defaults();
    const qint64 period = stored.maxRecordingPeriod.value_or(*defaults.maxRecordingPeriod);
    const RecordingInterval interval = stored.recordingInterval.value_or(*defaults.recordingInterval);
    const qint64 cadence = stored.recordingToDatabasePeriod.value_or(*defaults.recordingToDatabasePeriod);
    const QDateTime limit = RecordingSchedule::limitDate(kNow, period, interval);
    // Each save deletes the rows up to the limit: a limit at or after now deletes the whole history.
    FuzzSupport::expect(!limit.isValid() || limit < kNow, "the retention limit reaches up to now");
    try {
        (void)RecordingSchedule::savingSchedule(cadence);
    } catch (const InvalidArgumentError &) {
    }

    const std::optional<qint64> bytes =
        StorageEstimate::totalHardDiskStorageSizeInBytes(stored.maxRecordingPeriod, stored.recordingInterval,
                                                         stored.recordingToDatabasePeriod);
    FuzzSupport::expect(!bytes || *bytes >= 0, "a storage estimate below zero");
    (void)StorageEstimate::convertBytes(bytes);
}

void exporting(const QString &text)
{
    StatusExportingModel stored;
    try {
        stored = StatusExportingModel::fromJson(text);
    } catch (const InvalidArgumentError &) {
        return;
    }
    FuzzSupport::expect(StatusExportingModel::fromJson(stored.toJson()) == stored, "export settings change on a round trip");
    if (!stored.exportingDate || !stored.exportingFrequency) {
        return;
    }
    // As the automatic export moves on after an export made now.
    const QDateTime date = stored.exportingDate->toLocalTime();
    const ExportingFrequency frequency = *stored.exportingFrequency;
    const QDateTime next = ExportingFrequencies::reschedule(date, frequency, kNow);
    FuzzSupport::expect(next.isValid() && next > kNow, "the next export is not after now");
    if (date.daysTo(kNow) < 10 * 366) {
        // Near enough to walk: the next date is the first successor after now, one period at a time.
        QDateTime walked = ExportingFrequencies::advance(date, frequency);
        while (walked <= kNow) {
            walked = ExportingFrequencies::advance(walked, frequency);
        }
        FuzzSupport::expectEqual(next.toString(Qt::ISODate), walked.toString(Qt::ISODate),
                                 "the next export is not the first date after now");
    }
    (void)ExportingFrequencies::getFilters(frequency, kNow);
}

void batteryChange(const QString &text)
{
    const std::optional<BatteryChangeModel> stored = BatteryChangeModel::fromJson(text);
    if (!stored) {
        return;
    }
    FuzzSupport::expect(BatteryChangeModel::fromJson(stored->toJson()) == stored, "the battery record changes on a round trip");
    (void)stored->nextChangeDate();
}

void emailServer(const QString &text)
{
    try {
        const EmailServerModel stored = EmailServerModel::fromLocalStorage(text);
        FuzzSupport::expect(EmailServerModel::fromLocalStorage(stored.toStorageText()) == stored,
                            "the e-mail server changes on a round trip");
    } catch (const InvalidArgumentError &) {
    }
}

/** A protected store holding `texts` under their keys, as the keyring would hand them back. */
std::shared_ptr<SecureStorage> storeWith(const QList<QPair<QString, QString>> &texts)
{
    auto backend = std::make_shared<MemorySecretBackend>();
    for (const auto &[key, text] : texts) {
        finish(backend->write(key, text));
    }
    return std::make_shared<SecureStorage>(backend);
}

void telegramBots(const QString &text)
{
    const QString key = QStringLiteral("telegram_bot_list");
    const auto storage = storeWith({{key, text}});
    try {
        const QList<BotModel> bots = DecodeTelegramBots(finish(storage->getList(key)).value_or(QStringList()));
        FuzzSupport::expect(DecodeTelegramBots(EncodeTelegramBots(bots)) == bots, "stored bots change on a round trip");
    } catch (const StorageValueError &) {
    } catch (const InvalidArgumentError &) {
    }
}

void alertSelection(const QString &text)
{
    // The selected names up to the first line feed, the tick lists after it.
    const qsizetype split = text.indexOf(QLatin1Char('\n'));
    const AlertSelectionKeys keys = AlertSelectionKeys::email();
    const auto storage = storeWith({{QString::fromLatin1(keys.names), text.left(split)},
                                    {QString::fromLatin1(keys.flags), split < 0 ? QString() : text.mid(split + 1)}});
    AlertSelection selection;
    try {
        LoadAlertSelectionService load(storage, keys);
        selection = finish(load.call());
    } catch (const StorageValueError &) {
        return;
    } catch (const InvalidArgumentError &) {
        return;
    }
    const QList<AlertCategory> &categories = AlertCategories::all();
    FuzzSupport::expect(selection.available.size() == categories.size() && selection.selected.size() == categories.size(),
                        "a column without one slot per category");
    for (qsizetype i = 0; i < categories.size(); ++i) {
        const BaseAlert &available = selection.available.at(i);
        const BaseAlert &selected = selection.selected.at(i);
        FuzzSupport::expect(available.isPlaceholder() != selected.isPlaceholder(), "a category in both columns or in none");
        const BaseAlert &alert = available.isPlaceholder() ? selected : available;
        FuzzSupport::expect(alert.category() == categories.at(i), "an alert out of its category's slot");
        FuzzSupport::expect(alert.subAlerts().size() == AlertCategories::subAlertTitles(categories.at(i)).size(),
                            "an alert with ticks its category does not have");
    }
    // Saved and read again, the selection is the same.
    SaveAlertSelectionService save(storage, keys);
    finish(save.call(AlertSelection::withoutPlaceholders(selection.available),
                     AlertSelection::withoutPlaceholders(selection.selected)));
    LoadAlertSelectionService reload(storage, keys);
    FuzzSupport::expect(finish(reload.call()) == selection, "the alert selection changes on a round trip");
}

void channelAlerts(const QString &text)
{
    try {
        const QStringList names = StorageValues::listFromJson(text, QStringLiteral("email_selected_fields"));
        const NotificationConfigModel config = NotificationConfigModel::fromMap(
            {{QStringLiteral("isEnabled"), true}, {QStringLiteral("enabledEventAlerts"), names}});
        FuzzSupport::expect(eventTypeNames(config.enabledEventAlerts) == names, "event types lost their names");
        FuzzSupport::expect(NotificationConfigModel::fromMap(config.toMap()) == config, "a channel changes on a round trip");
    } catch (const StorageValueError &) {
    } catch (const InvalidArgumentError &) {
    }
}

void scalar(const QString &text)
{
    // Every scalar setting (flags, minutes, seconds, peak duration, theme, domain…) is one of these four kinds.
    const QString key = QStringLiteral("awake_time_key");
    for (const ValueKind kind : {ValueKind::boolean, ValueKind::integer, ValueKind::real, ValueKind::text}) {
        for (const bool isProtected : {false, true}) {
            QVariant value;
            try {
                value = isProtected ? StorageValues::parseProtected(text, kind, key)
                                    : StorageValues::parseStrict(text, kind, key);
            } catch (const StorageValueError &) {
                continue;
            }
            const std::optional<QString> written = StorageValues::scalarText(value);
            FuzzSupport::expect(written.has_value(), "a value read from a setting cannot be written back");
            FuzzSupport::expect(StorageValues::parseStrict(*written, kind, key) == value, "a setting changes on a round trip");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const QString text = QString::fromUtf8(FuzzSupport::bytes(data + 1, size - 1));
    switch (data[0] % 8) {
    case 0: recording(text); break;
    case 1: exporting(text); break;
    case 2: batteryChange(text); break;
    case 3: emailServer(text); break;
    case 4: telegramBots(text); break;
    case 5: alertSelection(text); break;
    case 6: channelAlerts(text); break;
    default: scalar(text); break;
    }
    return 0;
}
