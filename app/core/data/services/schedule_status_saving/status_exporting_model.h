#pragma once

#include "exporting_frequency.h"

#include "core/data/services/export_data/export_type.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

/** The settings keys of the automatic export. */
namespace StatusExportingKeys {
/** Boolean: the automatic export is on (missing: off). */
inline const QString enabled = QStringLiteral("is_automatic_export_enabled");
/** Text: the JSON of `StatusExportingModel`. */
inline const QString settings = QStringLiteral("status_exporting_key");
} // namespace StatusExportingKeys

/** The automatic export settings. Every field may be absent. */
struct StatusExportingModel {
    std::optional<QString> exportingPath; // the target folder
    std::optional<ExportType> exportType;
    std::optional<ExportingFrequency> exportingFrequency;
    std::optional<QDateTime> exportingDate; // the next export, local time

    [[nodiscard]] static StatusExportingModel empty() { return {}; }

    /**
     * Reads the map form (the date as milliseconds since 1970 UTC, read back as local time). A missing or null key
     * gives an absent field; an unknown type or frequency name is an InvalidArgumentError.
     */
    [[nodiscard]] static StatusExportingModel fromMap(const QVariantMap &map);
    [[nodiscard]] QVariantMap toMap() const;

    /** Reads the JSON object text; InvalidArgumentError when it does not decode. */
    [[nodiscard]] static StatusExportingModel fromJson(const QString &json);
    /** A JSON object with exactly the keys "exportingPath", "exportingType", "exportingFrequency", "exportingDate". */
    [[nodiscard]] QString toJson() const;

    [[nodiscard]] StatusExportingModel copyWith(std::optional<QDateTime> newDate) const
    {
        StatusExportingModel copy = *this;
        copy.exportingDate = std::move(newDate);
        return copy;
    }

    bool operator==(const StatusExportingModel &) const = default;
};
