/*
 * Computes the storage estimate of the history settings: rows a day from the cadence, times the
 * days the retention spans, times LoadDatabaseSizeService::kBytesPerRow, then formats the byte
 * count with one decimal.
 */
#include "storage_estimate.h"

#include "load_database_size_service.h"

#include <QtNumeric>

#include <cmath>
#include <limits>

namespace StorageEstimate {

qint64 rowsPerDay(qint64 seconds)
{
    // A zero or negative cadence gives no rows and avoids dividing by zero.
    if (seconds <= 0) {
        return 0;
    }
    // A cadence of 60 s gives 60/60·60·24 = 1440; 7 s gives 12342.86, rounded to 12343.
    return std::llround(60.0 / static_cast<double>(seconds) * 60 * 24);
}

std::optional<qint64> totalHardDiskStorageSizeInBytes(std::optional<qint64> n,
                                                      std::optional<RecordingInterval> interval,
                                                      std::optional<qint64> seconds)
{
    if (!n || !interval || !seconds) {
        return std::nullopt;
    }
    qint64 daysPerUnit = 1;
    switch (*interval) {
    case RecordingInterval::day: break;
    case RecordingInterval::week: daysPerUnit = 7; break;
    case RecordingInterval::month: daysPerUnit = 30; break;
    case RecordingInterval::year: daysPerUnit = 365; break;
    }
    // Stored settings may hold any whole number: an estimate beyond 64 bits is shown as the largest one.
    qint64 days = 0;
    qint64 rows = 0;
    qint64 bytes = 0;
    // One week at 60 s: 1 × 7 = 7 days, 1440 × 7 = 10080 rows, then times the bytes per row; any
    // step that overflows stops the chain.
    if (qMulOverflow(*n, daysPerUnit, &days) || qMulOverflow(rowsPerDay(*seconds), days, &rows)
        || qMulOverflow(rows, LoadDatabaseSizeService::kBytesPerRow, &bytes)) {
        return std::numeric_limits<qint64>::max();
    }
    return bytes;
}

QString convertBytes(std::optional<qint64> bytes)
{
    if (!bytes) {
        return QStringLiteral("0");
    }
    const double b = static_cast<double>(*bytes);
    // Under 1 MiB is shown in KB, at 1 GiB and above in GB: 1 572 864 bytes gives "1.5 MB".
    if (*bytes < 1'048'576) {
        return QString::number(b / 1024, 'f', 1) + QStringLiteral(" KB");
    }
    if (*bytes > 1'073'741'823) {
        return QString::number(b / 1'073'741'824, 'f', 1) + QStringLiteral(" GB");
    }
    return QString::number(b / 1'048'576, 'f', 1) + QStringLiteral(" MB");
}

} // namespace StorageEstimate
