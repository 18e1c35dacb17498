#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace ExportValueText {

/**
 * How a row value is written in every format: texts unchanged, integers in decimal, reals in the shortest form that
 * reads back exactly and always with a decimal point (220 → "220.0", 12.5 → "12.5"), booleans as "true"/"false",
 * date-times as "dd/MM/yyyy HH:mm:ss". None for an absent value.
 */
[[nodiscard]] std::optional<QString> of(const QVariant &value);

/** A real in its shortest exact form with a decimal point, never in exponent form. */
[[nodiscard]] QString real(double value);

} // namespace ExportValueText
