#pragma once

#include <QString>

/** Which data an export holds. */
enum class ExportingTable { statusHistory, scheduledTasks, eventsAndFailures, autonomyTests };

/** The table's name as the running-event button shows it after "Exportando ". */
[[nodiscard]] QString exportingTableDisplayName(ExportingTable table);
