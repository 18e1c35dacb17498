#pragma once

#include <QString>

/** Where the application keeps its files. `VOLTARA_HOME` replaces the data directory for isolated runs. */
namespace AppPaths {

/** The application data directory (database, settings file, logs, locks); created on first use. */
[[nodiscard]] QString dataDirectory();

/** The directory of the debug log files, inside the data directory. */
[[nodiscard]] QString logDirectory();

} // namespace AppPaths
