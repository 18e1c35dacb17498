#include "storage_estimate.h"

#include "load_database_size_service.h"

#include <cmath>

namespace StorageEstimate {

qint64 rowsPerDay(qint64 seconds)
{
    if (seconds <= 0) {
        return 0;
    }
    return std::llround(60.0 / static_cast<double>(seconds) * 60 * 24);
}

std::optional<qint64> totalHardDiskStorageSizeInBytes(std::optional<qint64> n,
                                                      std::optional<RecordingInterval> interval,
                                                      std::optional<qint64> seconds)
{
    if (!n || !interval || !seconds) {
        return std::nullopt;
    }
    qint64 days = *n;
    switch (*interval) {
    case RecordingInterval::day: break;
    case RecordingInterval::week: days *= 7; break;
    case RecordingInterval::month: days *= 30; break;
    case RecordingInterval::year: days *= 365; break;
    }
    return rowsPerDay(*seconds) * days * LoadDatabaseSizeService::kBytesPerRow;
}

QString convertBytes(std::optional<qint64> bytes)
{
    if (!bytes) {
        return QStringLiteral("0");
    }
    const double b = static_cast<double>(*bytes);
    if (*bytes < 1'048'576) {
        return QString::number(b / 1024, 'f', 1) + QStringLiteral(" KB");
    }
    if (*bytes > 1'073'741'823) {
        return QString::number(b / 1'073'741'824, 'f', 1) + QStringLiteral(" GB");
    }
    return QString::number(b / 1'048'576, 'f', 1) + QStringLiteral(" MB");
}

} // namespace StorageEstimate
