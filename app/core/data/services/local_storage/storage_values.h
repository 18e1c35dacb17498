#pragma once

#include "local_storage.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

/** Conversions between setting values and the text both stores keep underneath. */
namespace StorageValues {

/** What a value passed to `set` is. */
enum class Shape { none, boolean, integer, real, text, list };

/** The shape of `value`; InvalidArgumentError for anything a setting cannot hold (byte arrays, dates, maps…). */
[[nodiscard]] Shape shapeOf(const QVariant &value);

/** The value with integers widened to qint64 and reals to double, ready to be written. */
[[nodiscard]] QVariant normalized(const QVariant &value, Shape shape);

/**
 * The text of a scalar: "true"/"false", decimal integers, reals in their shortest exact form, texts unchanged.
 * None for lists and for anything else.
 */
[[nodiscard]] std::optional<QString> scalarText(const QVariant &value);

/**
 * Reads the text of a local setting as `kind`. The settings file keeps every scalar as text, so integers and
 * booleans are recognised by their text; anything that is not exactly of the kind is a StorageValueError.
 */
[[nodiscard]] QVariant parseStrict(const QString &text, ValueKind kind, const QString &key);

/**
 * Reads the text of a protected setting as `kind`: texts unchanged, numbers parsed (a failure is a
 * StorageValueError), a boolean is true exactly when the lower-cased text is "true".
 */
[[nodiscard]] QVariant parseProtected(const QString &text, ValueKind kind, const QString &key);

/** A list as compact JSON array text. */
[[nodiscard]] QString listToJson(const QStringList &list);

/** The elements of a JSON array text; StorageValueError for anything else. Numbers and booleans become text. */
[[nodiscard]] QStringList listFromJson(const QString &text, const QString &key);

/** InvalidArgumentError unless `key` is a usable settings key. */
void checkKey(const QString &key);

} // namespace StorageValues
