/*
 * Builds the SqlStatement values that callers run through SqliteDatabase. Each pairs fixed SQL
 * with a parameter list in placeholder order, so values are bound rather than spliced into the
 * SQL, including texts and dates already formatted by DateFormats. Nothing here touches the
 * database: each builder depends only on its arguments.
 */
#include "statement_builders.h"

#include "core/utils/date_formats.h"

#include <QRegularExpression>
#include <QStringList>

// A missing battery charge is stored as 0, not NULL.
SqlStatement StatusHistorySqlUtils::add(const StatusModel &s)
{
    // The columns are declared INTEGER: a whole real is stored as an integer, any other keeps its fraction.
    return {QStringLiteral("INSERT INTO status_history (input_voltage, output_voltage, power, frequency, "
                           "battery_charge, battery_voltage, temperature, status) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {s.inputVoltage, s.outputVoltage, s.power, s.frequency, s.batteryCharge.value_or(0), s.batteryVoltage,
             s.temperature, s.status}};
}

SqlStatement EventsAndFailuresSql::add(const QString &eventDescription, const QString &alertDescription, bool isFailure)
{
    // The flag is bound as the text true or false, the same text SqliteDatabase gives a bool.
    return {QStringLiteral("INSERT INTO events_and_failures (event_description, alert_description, is_failure) "
                           "VALUES (?, ?, ?)"),
            {eventDescription, alertDescription, isFailure ? QStringLiteral("true") : QStringLiteral("false")}};
}

SqlStatement AutonomyTestSql::add(const QString &duration, const QString &testPerformed)
{
    return {QStringLiteral("INSERT INTO autonomy_tests (duration, test_performed) VALUES (?, ?)"),
            {duration, testPerformed}};
}

SqlStatement ScheduledTasksSql::add(const QDateTime &dateTime, const QString &events, const QString &frequency)
{
    // The date-time is bound as the text DateFormats::scheduledTime gives it, the same form the
    // update and delete-by-date statements match against.
    return {QStringLiteral("INSERT INTO scheduled_tasks (date_time, events, frequency) VALUES (?, ?, ?)"),
            {DateFormats::scheduledTime(dateTime), events, frequency}};
}

SqlStatement ScheduledTaskListSqlUtils::update(qint64 id, const QDateTime &dateTime, const QString &events,
                                               const QString &frequency)
{
    return {QStringLiteral("UPDATE scheduled_tasks SET date_time = ?, events = ?, frequency = ? WHERE id = ?"),
            {DateFormats::scheduledTime(dateTime), events, frequency, id}};
}

SqlStatement ScheduledTaskListSqlUtils::updateByDate(const QDateTime &dateTime, const QString &events,
                                                     const QString &frequency)
{
    // Formatted once and bound twice: the row is found by its own scheduled time, so a match
    // rewrites events and frequency and writes back the same time.
    const QString date = DateFormats::scheduledTime(dateTime);
    return {QStringLiteral("UPDATE scheduled_tasks SET date_time = ?, events = ?, frequency = ? WHERE date_time = ?"),
            {date, events, frequency, date}};
}

SqlStatement ScheduledTaskListSqlUtils::deleteByDate(const QDateTime &dateTime)
{
    return {QStringLiteral("DELETE FROM scheduled_tasks WHERE date_time = ?"), {DateFormats::scheduledTime(dateTime)}};
}

SqlStatement ScheduledTaskListSqlUtils::findById(qint64 id)
{
    return {QStringLiteral("SELECT * FROM scheduled_tasks WHERE id = ?"), {id}};
}

SqlStatement ScheduledTaskListSqlUtils::remove(const QList<qint64> &ids)
{
    // One ? per id keeps placeholders and params in step: ids {4, 9} give IN (?, ?) with params 4,
    // 9.
    QStringList marks;
    QVariantList params;
    for (qint64 id : ids) {
        marks << QStringLiteral("?");
        params << id;
    }
    return {QStringLiteral("DELETE FROM scheduled_tasks WHERE id IN (%1)").arg(marks.join(QStringLiteral(", "))),
            params};
}

QString SQLConnection::convertToSQLiteDateFormat(const QString &text)
{
    // "2025-03-01 08:30:00.000", "2025-03-01T08:30:00.000Z" or "2025-03-01 08:30:00.000123" all give the same text.
    static const QRegularExpression parts(QStringLiteral(R"((\d{4}-\d{2}-\d{2})[ T](\d{2}:\d{2}:\d{2}(?:\.\d+)?))"));
    const QRegularExpressionMatch m = parts.match(text);
    // With no match the text comes back unchanged; otherwise a T between date and time becomes a
    // space, and anything after the seconds and their fraction, such as a trailing Z, is dropped.
    return m.hasMatch() ? m.captured(1) + QLatin1Char(' ') + m.captured(2) : text;
}

SqlStatement SQLConnection::addSnmpConfiguration(const QString &ip, const QString &port, const QString &trapPort,
                                                 const QDateTime &now)
{
    // created_at comes from the caller's now, formatted by DateFormats::rowTime, rather than a
    // column default.
    return {QStringLiteral("INSERT INTO snmp_configuration (ip_address, snmp_port, snmp_trap_port, created_at) "
                           "VALUES (?, ?, ?, ?)"),
            {ip, port, trapPort, DateFormats::rowTime(now)}};
}

SqlStatement SQLConnection::updateSnmpConfiguration(qint64 id, const QString &ip, const QString &port,
                                                    const QString &trapPort)
{
    // created_at is left as inserted; only the address and the two ports change.
    return {QStringLiteral("UPDATE snmp_configuration SET ip_address = ?, snmp_port = ?, snmp_trap_port = ? "
                           "WHERE id = ?"),
            {ip, port, trapPort, id}};
}
