/*
 * Maps each retention unit to its stored name and to its on-screen label. Parsing tries each unit
 * in turn against its stored name, so parsing and naming stay in step.
 */
#include "recording_interval.h"

QString recordingIntervalName(RecordingInterval interval)
{
    switch (interval) {
    case RecordingInterval::day: return QStringLiteral("day");
    case RecordingInterval::week: return QStringLiteral("week");
    case RecordingInterval::month: return QStringLiteral("month");
    case RecordingInterval::year: return QStringLiteral("year");
    }
    // Reached only for a value outside the four enumerators. The empty name it returns matches no
    // unit when parsed back.
    return {};
}

std::optional<RecordingInterval> recordingIntervalFromName(const QString &name)
{
    for (RecordingInterval interval :
         {RecordingInterval::day, RecordingInterval::week, RecordingInterval::month, RecordingInterval::year}) {
        if (recordingIntervalName(interval) == name) {
            return interval;
        }
    }
    return std::nullopt;
}

QString recordingIntervalLabel(RecordingInterval interval)
{
    switch (interval) {
    case RecordingInterval::day: return QStringLiteral("Dia");
    case RecordingInterval::week: return QStringLiteral("Semana");
    case RecordingInterval::month: return QStringLiteral("Mês");
    case RecordingInterval::year: return QStringLiteral("Ano");
    }
    return {};
}
