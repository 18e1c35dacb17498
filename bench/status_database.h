#pragma once

#include "core/data/services/sqlite/sqlite_service.h"

#include <QString>

#include <memory>

/**
 * The status-history databases the benchmarks share: `rows` samples, one a second from 2025-01-01, about 1 % of them
 * in some danger. Made once under the build directory and kept (10 M rows take a while); `name` gives a benchmark
 * that changes its rows a file of its own.
 */
[[nodiscard]] QString benchDatabasePath(qint64 rows, const char *name = "status");
[[nodiscard]] std::shared_ptr<SQLiteService> benchDatabase(qint64 rows, const char *name = "status");
