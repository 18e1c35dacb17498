#pragma once

#include "recording_interval.h"

#include <QString>

#include <optional>

/** The storage estimate of the history management screen. */
namespace StorageEstimate {

/** Rows a day at a cadence of `seconds` (86 400 / P, rounded half away from zero). */
[[nodiscard]] qint64 rowsPerDay(qint64 seconds);

/**
 * The bytes the history will take: rows a day × days × 38, where a month counts 30 days and a year 365. None when
 * an argument is missing; the largest qint64 when the product does not fit in one.
 */
[[nodiscard]] std::optional<qint64> totalHardDiskStorageSizeInBytes(std::optional<qint64> n,
                                                                    std::optional<RecordingInterval> interval,
                                                                    std::optional<qint64> seconds);

/** "512.0 KB", "1.5 MB", "2.0 GB" (one decimal, a point); "0" for none. */
[[nodiscard]] QString convertBytes(std::optional<qint64> bytes);

} // namespace StorageEstimate
