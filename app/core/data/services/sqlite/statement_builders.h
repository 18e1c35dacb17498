#pragma once

#include "sqlite_database.h"

#include "core/models/status_model.h"

#include <QDateTime>
#include <QList>

// The statements that write single rows. Texts are always bound parameters.

struct StatusHistorySqlUtils {
    /** Inserts one sample; `created_at` takes its default, the local time of insertion. */
    [[nodiscard]] static SqlStatement add(const StatusModel &status);
};

struct EventsAndFailuresSql {
    [[nodiscard]] static SqlStatement add(const QString &eventDescription, const QString &alertDescription, bool isFailure);
};

struct AutonomyTestSql {
    [[nodiscard]] static SqlStatement add(const QString &duration, const QString &testPerformed);
};

struct ScheduledTasksSql {
    [[nodiscard]] static SqlStatement add(const QDateTime &dateTime, const QString &events, const QString &frequency);
};

struct ScheduledTaskListSqlUtils {
    [[nodiscard]] static SqlStatement update(qint64 id, const QDateTime &dateTime, const QString &events,
                                             const QString &frequency);
    [[nodiscard]] static SqlStatement updateByDate(const QDateTime &dateTime, const QString &events,
                                                   const QString &frequency);
    [[nodiscard]] static SqlStatement deleteByDate(const QDateTime &dateTime);
    [[nodiscard]] static SqlStatement findById(qint64 id);
    [[nodiscard]] static SqlStatement remove(const QList<qint64> &ids);
};

struct SQLConnection {
    /** A date-time's text as scheduled-time text: date and time kept, anything after the time dropped. */
    [[nodiscard]] static QString convertToSQLiteDateFormat(const QString &text);
    [[nodiscard]] static SqlStatement addSnmpConfiguration(const QString &ip, const QString &port,
                                                           const QString &trapPort, const QDateTime &now);
    [[nodiscard]] static SqlStatement updateSnmpConfiguration(qint64 id, const QString &ip, const QString &port,
                                                              const QString &trapPort);
};
