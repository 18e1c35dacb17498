/*
 * Converts three kinds of history rows between their database form and their export form. Each
 * model's fromSQLite reads a row keyed by snake_case column names, toMap renders the model under
 * camelCase keys, and columns lists the exported keys in display order with their headers.
 * Timestamps are parsed out of the row by DateFormats::parseRowTime and written back by
 * DateFormats::display.
 */
#include "history_records.h"

#include "core/utils/date_formats.h"

namespace {
// Falls back to a default-constructed, invalid QDateTime when parseRowTime yields no value, so a
// missing or malformed time column never stops a row from loading.
QDateTime timeOf(const QVariantMap &row, const char *column)
{
    return DateFormats::parseRowTime(row.value(QLatin1String(column)).toString()).value_or(QDateTime());
}
} // namespace

// The id is always set here, even when the column is absent, because toLongLong then gives 0.
// isFailure is true only for the exact text "true"; any other stored text, including "1", reads as
// false.
EventsAndFailuresModel EventsAndFailuresModel::fromSQLite(const QVariantMap &row)
{
    return {row.value(QStringLiteral("id")).toLongLong(), timeOf(row, "created_at"),
            row.value(QStringLiteral("event_description")).toString(),
            row.value(QStringLiteral("alert_description")).toString(),
            row.value(QStringLiteral("is_failure")).toString() == QLatin1String("true")};
}

// An unset id exports as a null QVariant. isFailure is exported but has no entry in columns(), so
// a consumer driven by columns() does not show it.
QVariantMap EventsAndFailuresModel::toMap() const
{
    return {{QStringLiteral("id"), id ? QVariant(*id) : QVariant()},
            {QStringLiteral("createdAt"), DateFormats::display(createdAt)},
            {QStringLiteral("eventDescription"), eventDescription},
            {QStringLiteral("alertDescription"), alertDescription},
            {QStringLiteral("isFailure"), isFailure}};
}

// The static list is built once, on the first call, and returned by reference, so callers may keep
// the reference.
const QList<QPair<QString, QString>> &EventsAndFailuresModel::columns()
{
    static const QList<QPair<QString, QString>> list = {{QStringLiteral("createdAt"), QStringLiteral("Data & Hora")},
                                                        {QStringLiteral("eventDescription"), QStringLiteral("Evento")},
                                                        {QStringLiteral("alertDescription"), QStringLiteral("Alerta")}};
    return list;
}

// Duration and test outcome are kept as the stored text and are not parsed or checked.
AutonomyTestModel AutonomyTestModel::fromSQLite(const QVariantMap &row)
{
    return {row.value(QStringLiteral("id")).toLongLong(), timeOf(row, "created_at"),
            row.value(QStringLiteral("duration")).toString(), row.value(QStringLiteral("test_performed")).toString()};
}

QVariantMap AutonomyTestModel::toMap() const
{
    return {{QStringLiteral("id"), id ? QVariant(*id) : QVariant()},
            {QStringLiteral("duration"), duration},
            {QStringLiteral("testPerformed"), testPerformed},
            {QStringLiteral("createdAt"), DateFormats::display(createdAt)}};
}

const QList<QPair<QString, QString>> &AutonomyTestModel::columns()
{
    static const QList<QPair<QString, QString>> list = {
        {QStringLiteral("createdAt"), QStringLiteral("Data & Hora")},
        {QStringLiteral("duration"), QStringLiteral("Tempo de autonomia")},
        {QStringLiteral("testPerformed"), QStringLiteral("Teste realizado")}};
    return list;
}

// The shown time comes from the date_time column, not from created_at as in the other two models.
ScheduledTaskListModel ScheduledTaskListModel::fromSQLite(const QVariantMap &row)
{
    return {row.value(QStringLiteral("id")).toLongLong(), timeOf(row, "date_time"),
            row.value(QStringLiteral("events")).toString(), row.value(QStringLiteral("frequency")).toString()};
}

QVariantMap ScheduledTaskListModel::toMap() const
{
    return {{QStringLiteral("id"), id ? QVariant(*id) : QVariant()},
            {QStringLiteral("dateTime"), DateFormats::display(dateTime)},
            {QStringLiteral("events"), events},
            {QStringLiteral("frequency"), frequency}};
}

const QList<QPair<QString, QString>> &ScheduledTaskListModel::columns()
{
    static const QList<QPair<QString, QString>> list = {
        {QStringLiteral("dateTime"), QStringLiteral("Data & Hora da Execução")},
        {QStringLiteral("events"), QStringLiteral("Eventos")},
        {QStringLiteral("frequency"), QStringLiteral("Frequência")}};
    return list;
}
