/*
 * Turns row values into the text every writer puts in a cell.
 */
#include "export_value_text.h"

#include "core/utils/date_formats.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace ExportValueText {

QString real(double value)
{
    // NaN and the infinities keep Qt's own text, with no ".0" appended.
    if (!std::isfinite(value)) {
        return QString::number(value);
    }
    // Fixed notation in the shortest form that reads back exactly: 220.0 gives "220", and the next
    // step makes it "220.0". 1e20 comes out as twenty-one digits, not "1e+20".
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

std::optional<QString> of(const QVariant &value)
{
    // Absent and null values both give none, which is different from an empty text.
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    switch (value.metaType().id()) {
    case QMetaType::Double: return real(value.toDouble());
    // Widened first, so 0.1f prints as "0.10000000149011612".
    case QMetaType::Float: return real(static_cast<double>(value.toFloat()));
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QDateTime: return DateFormats::display(value.toDateTime());
    // Integers, texts and all other types use QVariant's own conversion.
    default: return value.toString();
    }
}

} // namespace ExportValueText
