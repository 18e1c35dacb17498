/*
 * Maps export types to their lowercase names and back.
 */
#include "export_type.h"

QString exportTypeName(ExportType type)
{
    switch (type) {
    case ExportType::pdf: return QStringLiteral("pdf");
    case ExportType::xlsx: return QStringLiteral("xlsx");
    case ExportType::csv: return QStringLiteral("csv");
    }
    // Only for a value outside the enum.
    return {};
}

std::optional<ExportType> exportTypeFromName(const QString &name)
{
    // An exact, case-sensitive match: "PDF" or " csv" gives none.
    for (ExportType type : {ExportType::pdf, ExportType::xlsx, ExportType::csv}) {
        if (exportTypeName(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}
