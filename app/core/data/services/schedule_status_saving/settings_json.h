#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

/** Reading and writing the JSON texts of the recording and export settings. */
namespace SettingsJson {

/** The members of a JSON object text; InvalidArgumentError for anything else. */
[[nodiscard]] QVariantMap parseObject(const QString &json, const QString &what);
/** Compact JSON of `map`, invalid QVariants written as null. */
[[nodiscard]] QString write(const QVariantMap &map);

/** The whole number under `key`; none when missing or null; InvalidArgumentError for any other kind. */
[[nodiscard]] std::optional<qint64> integer(const QVariantMap &map, const QString &key);
/** The text under `key`; none when missing or null; InvalidArgumentError for any other kind. */
[[nodiscard]] std::optional<QString> text(const QVariantMap &map, const QString &key);

/** A field for `toMap`: the value, or an invalid QVariant for none. */
template <class T>
[[nodiscard]] QVariant optional(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace SettingsJson
