/*
 * Converts the recording settings between the struct, a four-key map and JSON text through
 * SettingsJson, checking the interval name and the retention value while reading. The interval
 * travels as its name; retention, cadence and size travel as plain whole numbers with no unit
 * conversion in either direction.
 */
#include "status_recording_model.h"

#include "settings_json.h"

#include "core/models/errors.h"

namespace {
const QString kInterval = QStringLiteral("recordingInterval");
const QString kMaxPeriod = QStringLiteral("maxRecordingPeriod");
const QString kCadence = QStringLiteral("recordingToDatabasePeriod");
const QString kSize = QStringLiteral("databaseSize");
} // namespace

StatusRecordingModel StatusRecordingModel::fromMap(const QVariantMap &map)
{
    StatusRecordingModel m;
    // An unknown interval name throws rather than falling back to the defaults.
    if (const std::optional<QString> name = SettingsJson::text(map, kInterval)) {
        m.recordingInterval = recordingIntervalFromName(*name);
        if (!m.recordingInterval) {
            throw InvalidArgumentError(kInterval, QStringLiteral("unknown interval: %1").arg(*name));
        }
    }
    m.maxRecordingPeriod = SettingsJson::integer(map, kMaxPeriod);
    // Each save deletes what is older than the retention: one of no units would delete the whole history.
    if (m.maxRecordingPeriod && *m.maxRecordingPeriod < 1) {
        // Zero or a negative number such as -3 is rejected here, while a missing retention stays
        // allowed and leaves the field absent.
        throw InvalidArgumentError(kMaxPeriod, QStringLiteral("not a retention period: %1").arg(*m.maxRecordingPeriod));
    }
    // The cadence and the size get only the whole-number check: zero or negative values pass.
    m.recordingToDatabasePeriod = SettingsJson::integer(map, kCadence);
    m.databaseSize = SettingsJson::integer(map, kSize);
    return m;
}

QVariantMap StatusRecordingModel::toMap() const
{
    // The interval is written as its name, matching what fromMap reads back.
    return {{kInterval, recordingInterval ? QVariant(recordingIntervalName(*recordingInterval)) : QVariant()},
            {kMaxPeriod, SettingsJson::optional(maxRecordingPeriod)},
            {kCadence, SettingsJson::optional(recordingToDatabasePeriod)},
            {kSize, SettingsJson::optional(databaseSize)}};
}

StatusRecordingModel StatusRecordingModel::fromJson(const QString &json)
{
    return fromMap(SettingsJson::parseObject(json, StatusRecordingKeys::settings));
}

QString StatusRecordingModel::toJson() const
{
    return SettingsJson::write(toMap());
}
