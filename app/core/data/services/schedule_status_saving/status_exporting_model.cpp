/*
 * Converts the automatic export settings between the struct, a four-key map and JSON text through
 * SettingsJson. Type and frequency travel as names and come back through exportTypeFromName and
 * exportingFrequencyFromName; the date travels as milliseconds since the epoch. fromJson is
 * parseObject followed by fromMap and toJson is toMap followed by write, so both directions share
 * the same four keys.
 */
#include "status_exporting_model.h"

#include "settings_json.h"

#include "core/models/errors.h"

namespace {
const QString kPath = QStringLiteral("exportingPath");
const QString kType = QStringLiteral("exportingType");
const QString kFrequency = QStringLiteral("exportingFrequency");
const QString kDate = QStringLiteral("exportingDate");
} // namespace

StatusExportingModel StatusExportingModel::fromMap(const QVariantMap &map)
{
    StatusExportingModel m;
    m.exportingPath = SettingsJson::text(map, kPath);
    // A name that maps to no value throws instead of leaving the field absent, so an unknown name
    // in the stored text fails the whole read.
    if (const std::optional<QString> name = SettingsJson::text(map, kType)) {
        m.exportType = exportTypeFromName(*name);
        if (!m.exportType) {
            throw InvalidArgumentError(kType, QStringLiteral("unknown export type: %1").arg(*name));
        }
    }
    if (const std::optional<QString> name = SettingsJson::text(map, kFrequency)) {
        m.exportingFrequency = exportingFrequencyFromName(*name);
        if (!m.exportingFrequency) {
            throw InvalidArgumentError(kFrequency, QStringLiteral("unknown frequency: %1").arg(*name));
        }
    }
    if (const std::optional<qint64> ms = SettingsJson::integer(map, kDate)) {
        // fromMSecsSinceEpoch gives a local-time QDateTime, and toMap writes back
        // toMSecsSinceEpoch, so the same instant round-trips.
        m.exportingDate = QDateTime::fromMSecsSinceEpoch(*ms);
    }
    return m;
}

QVariantMap StatusExportingModel::toMap() const
{
    // Absent fields become invalid QVariants, which write turns into JSON null, so every key is
    // present in the output.
    return {{kPath, SettingsJson::optional(exportingPath)},
            {kType, exportType ? QVariant(exportTypeName(*exportType)) : QVariant()},
            {kFrequency, exportingFrequency ? QVariant(exportingFrequencyName(*exportingFrequency)) : QVariant()},
            {kDate, exportingDate ? QVariant(exportingDate->toMSecsSinceEpoch()) : QVariant()}};
}

StatusExportingModel StatusExportingModel::fromJson(const QString &json)
{
    return fromMap(SettingsJson::parseObject(json, StatusExportingKeys::settings));
}

QString StatusExportingModel::toJson() const
{
    return SettingsJson::write(toMap());
}
