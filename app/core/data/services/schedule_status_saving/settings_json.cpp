/*
 * Converts between the JSON object texts of the recording and export settings and QVariantMaps,
 * and reads typed fields out of such maps. parseObject and write are the two ends of the text
 * form, while integer and text check one field each, giving none for a missing or null value and
 * an InvalidArgumentError naming the key for a value of the wrong kind.
 */
#include "settings_json.h"

#include "core/models/errors.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace SettingsJson {

namespace {
// A missing key comes back from QVariantMap::value as an invalid QVariant and a JSON null as a
// null one; both count as absent.
bool isAbsent(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}
} // namespace

QVariantMap parseObject(const QString &json, const QString &what)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // The parse error text is attached even when parsing succeeded but the top level is an
        // array or scalar.
        throw InvalidArgumentError(what, QStringLiteral("not a JSON object: %1").arg(error.errorString()));
    }
    return document.object().toVariantMap();
}

QString write(const QVariantMap &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it) {
        object.insert(it.key(),
                      isAbsent(it.value()) ? QJsonValue(QJsonValue::Null) : QJsonValue::fromVariant(it.value()));
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<qint64> integer(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (isAbsent(value)) {
        return std::nullopt;
    }
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return value.toLongLong();
    case QMetaType::Double: {
        const double d = value.toDouble();
        // JSON numbers may arrive as doubles: 3.0 gives 3, while 2.5, NaN or 1e16 fall through to
        // the error; the bound keeps values inside the range where a double holds every whole
        // number exactly.
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9.0e15) {
            return static_cast<qint64>(d);
        }
        break;
    }
    default: break;
    }
    throw InvalidArgumentError(key, QStringLiteral("not a whole number: %1").arg(value.toString()));
}

std::optional<QString> text(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (isAbsent(value)) {
        return std::nullopt;
    }
    // Only a real string passes: a number such as 5 is rejected, not turned into "5".
    if (value.metaType().id() != QMetaType::QString) {
        throw InvalidArgumentError(key, QStringLiteral("not a text"));
    }
    return value.toString();
}

} // namespace SettingsJson
