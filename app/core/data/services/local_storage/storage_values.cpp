/*
 * Converts between setting values and the text that both stores keep underneath. shapeOf
 * classifies what a caller hands to set and rejects anything else. normalized widens a value to
 * one type per shape, and scalarText renders booleans, integers, reals and texts as text. On the
 * way back, parseStrict demands text exactly of the requested kind and parseProtected relaxes only
 * booleans. listToJson and listFromJson carry lists as JSON array text. Every error names the key
 * but never the value.
 */
#include "storage_values.h"

#include "storage_errors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>

#include <limits>

namespace StorageValues {

namespace {

// Names with their article, as used in the message "is not an integer".
QString kindName(ValueKind kind)
{
    switch (kind) {
    case ValueKind::boolean:
        return QStringLiteral("a boolean");
    case ValueKind::integer:
        return QStringLiteral("an integer");
    case ValueKind::real:
        return QStringLiteral("a real number");
    case ValueKind::text:
        return QStringLiteral("a text");
    }
    // Reached only for a kind outside the enum.
    return {};
}

[[noreturn]] void notOfKind(const QString &key, ValueKind kind)
{
    // The value itself stays out of the message: it may be a secret.
    throw StorageValueError(QStringLiteral("The setting \"%1\" is not %2").arg(key, kindName(kind)));
}

// The shortest text that reads back as the same double: 0.1 gives "0.1", 2.5 gives "2.5".
QString realText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

qint64 parseInteger(const QString &text, const QString &key)
{
    bool ok = false;
    // Base 10 only, so "0x10" and "1.0" fail; a value beyond the qint64 range also leaves ok
    // false.
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok) {
        notOfKind(key, ValueKind::integer);
    }
    return value;
}

double parseReal(const QString &text, const QString &key)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) {
        notOfKind(key, ValueKind::real);
    }
    return value;
}

} // namespace

Shape shapeOf(const QVariant &value)
{
    // A QVariant holding nullptr counts as no value, just like an invalid one.
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr) {
        return Shape::none;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Shape::boolean;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return Shape::integer;
    // Unsigned values are accepted only up to the qint64 maximum, because normalized stores
    // integers as qint64; 2^63 throws here.
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        if (value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) {
            throw InvalidArgumentError(QStringLiteral("value"), QStringLiteral("integer too large for a setting"));
        }
        return Shape::integer;
    case QMetaType::Float:
    case QMetaType::Double:
        return Shape::real;
    case QMetaType::QString:
        return Shape::text;
    case QMetaType::QStringList:
        return Shape::list;
    // Every other type, QVariantList included, is rejected.
    default:
        throw InvalidArgumentError(
            QStringLiteral("value"),
            QStringLiteral("a setting holds a boolean, an integer, a real number, a text or a list of texts, not %1")
                .arg(QString::fromLatin1(value.typeName())));
    }
}

QVariant normalized(const QVariant &value, Shape shape)
{
    switch (shape) {
    case Shape::none:
        return {};
    case Shape::boolean:
        return value.toBool();
    case Shape::integer:
        return value.toLongLong();
    case Shape::real:
        return value.toDouble();
    case Shape::text:
        return value.toString();
    case Shape::list:
        return value.toStringList();
    }
    return {};
}

std::optional<QString> scalarText(const QVariant &value)
{
    // Unlike shapeOf, an invalid or null variant reaches the default case and gives none.
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Integers use QVariant's decimal text: -7 gives "-7".
        return value.toString();
    case QMetaType::Float:
    case QMetaType::Double:
        return realText(value.toDouble());
    default:
        return std::nullopt;
    }
}

QVariant parseStrict(const QString &text, ValueKind kind, const QString &key)
{
    switch (kind) {
    case ValueKind::text:
        return text;
    case ValueKind::integer:
        return parseInteger(text, key);
    case ValueKind::real:
        return parseReal(text, key);
    case ValueKind::boolean:
        // Booleans match in any letter case: "TRUE" and "False" parse, while "1" or "yes" throw.
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            return true;
        }
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            return false;
        }
        notOfKind(key, kind);
    }
    // Reached only for a kind outside the enum; the boolean branch ends in a throw.
    return {};
}

QVariant parseProtected(const QString &text, ValueKind kind, const QString &key)
{
    // The protected store reads any text but "true" (in any case) as false.
    if (kind == ValueKind::boolean) {
        // "TRUE" gives true, while "yes" or "1" give false, never an error.
        return text.toLower() == QLatin1String("true");
    }
    return parseStrict(text, kind, key);
}

QString listToJson(const QStringList &list)
{
    // QJsonDocument escapes each text, so texts that contain quotes or commas come back unchanged.
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact));
}

QStringList listFromJson(const QString &text, const QString &key)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Broken JSON and valid JSON that is not an array, such as an object, both count as not a
    // list.
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        throw StorageValueError(QStringLiteral("The setting \"%1\" is not a list").arg(key));
    }
    QStringList list;
    for (const QJsonValue &element : document.array()) {
        if (element.isString()) {
            list.append(element.toString());
        } else if (element.isBool()) {
            // Booleans and numbers become text: [1, true] reads as "1" and "true".
            list.append(element.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        } else if (element.isDouble()) {
            list.append(realText(element.toDouble()));
        } else {
            throw StorageValueError(
                QStringLiteral("The setting \"%1\" is not a list of texts: an element is null, a list or an object")
                    .arg(key));
        }
    }
    return list;
}

void checkKey(const QString &key)
{
    // Only emptiness is checked here; the local store adds its own rule on separators.
    if (key.isEmpty()) {
        throw InvalidArgumentError(QStringLiteral("key"), QStringLiteral("must not be empty"));
    }
}

} // namespace StorageValues
