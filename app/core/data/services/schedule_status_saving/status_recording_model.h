#pragma once

#include "recording_interval.h"

#include <QString>
#include <QVariantMap>

#include <optional>

/** The settings keys of the status recording. */
namespace StatusRecordingKeys {
/** Boolean: the custom settings are in force (missing: false, the defaults apply). */
inline const QString enabled = QStringLiteral("is_data_recording_enabled");
/** Text: the JSON of the custom `StatusRecordingModel`. */
inline const QString settings = QStringLiteral("status_recording_key");
} // namespace StatusRecordingKeys

/** The status recording settings: retention period and cadence. Every field may be absent. */
struct StatusRecordingModel {
    std::optional<RecordingInterval> recordingInterval;
    std::optional<qint64> maxRecordingPeriod;        // in units of `recordingInterval`
    std::optional<qint64> recordingToDatabasePeriod; // seconds between two saves
    std::optional<qint64> databaseSize;              // bytes; informational, attached by the settings screen

    /** One record a minute, kept for one day: in force whenever no custom settings are. */
    [[nodiscard]] static StatusRecordingModel defaults()
    {
        return {RecordingInterval::day, 1, 60, std::nullopt};
    }
    [[nodiscard]] static StatusRecordingModel empty() { return {}; }

    /** Reads the map form; InvalidArgumentError for an unknown interval name or a value of the wrong kind. */
    [[nodiscard]] static StatusRecordingModel fromMap(const QVariantMap &map);
    /** The four keys, absent fields as invalid QVariants. */
    [[nodiscard]] QVariantMap toMap() const;

    /** Reads the JSON object text; InvalidArgumentError when it does not decode. */
    [[nodiscard]] static StatusRecordingModel fromJson(const QString &json);
    /** A JSON object with exactly the four keys, absent fields as null. */
    [[nodiscard]] QString toJson() const;

    [[nodiscard]] StatusRecordingModel copyWith(std::optional<qint64> newDatabaseSize) const
    {
        StatusRecordingModel copy = *this;
        copy.databaseSize = newDatabaseSize;
        return copy;
    }

    bool operator==(const StatusRecordingModel &) const = default;
};
