#pragma once

#include <QString>

#include <optional>

/** The format of an exported file. The value name is also the file extension and the stored form in settings. */
enum class ExportType { pdf, xlsx, csv };

/** "pdf", "xlsx" or "csv". */
[[nodiscard]] QString exportTypeName(ExportType type);

/** The type named `name`; none for any other text. */
[[nodiscard]] std::optional<ExportType> exportTypeFromName(const QString &name);
