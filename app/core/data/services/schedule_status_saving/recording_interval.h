#pragma once

#include <QString>

#include <optional>

/** The unit of the retention period of the status history. Stored by value name. */
enum class RecordingInterval { day, week, month, year };

/** "day", "week", "month" or "year". */
[[nodiscard]] QString recordingIntervalName(RecordingInterval interval);
/** The interval named `name`; none for any other text. */
[[nodiscard]] std::optional<RecordingInterval> recordingIntervalFromName(const QString &name);
/** "Dia", "Semana", "Mês" or "Ano". */
[[nodiscard]] QString recordingIntervalLabel(RecordingInterval interval);
