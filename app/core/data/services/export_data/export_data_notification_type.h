#pragma once

#include "exporting_table.h"

#include <QString>

#include <optional>

enum class ExportingStatus { exporting, success };

/** One notice of the export engine: {table, exporting} when an export starts, {path, success} when it is written. */
struct ExportDataNotificationType {
    std::optional<QString> path;          // the written file, extension included; success only
    std::optional<ExportingTable> table;  // exporting only
    ExportingStatus status = ExportingStatus::exporting;

    bool operator==(const ExportDataNotificationType &) const = default;
};
