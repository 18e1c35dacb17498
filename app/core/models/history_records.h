#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <optional>

/** An event, failure or action outcome as recorded in `events_and_failures`. */
struct EventsAndFailuresModel {
    std::optional<qint64> id;
    QDateTime createdAt;
    QString eventDescription;
    QString alertDescription;
    bool isFailure = false;

    [[nodiscard]] static EventsAndFailuresModel fromSQLite(const QVariantMap &row);
    [[nodiscard]] QVariantMap toMap() const;
    [[nodiscard]] static const QList<QPair<QString, QString>> &columns();

    bool operator==(const EventsAndFailuresModel &) const = default;
};

/** A successful battery test as recorded in `autonomy_tests`. */
struct AutonomyTestModel {
    std::optional<qint64> id;
    QDateTime createdAt;
    QString duration; // HH:MM:SS
    QString testPerformed;

    [[nodiscard]] static AutonomyTestModel fromSQLite(const QVariantMap &row);
    [[nodiscard]] QVariantMap toMap() const;
    [[nodiscard]] static const QList<QPair<QString, QString>> &columns();

    bool operator==(const AutonomyTestModel &) const = default;
};

/** A row of `scheduled_tasks` as the task list shows it. */
struct ScheduledTaskListModel {
    std::optional<qint64> id;
    QDateTime dateTime;
    QString events;
    QString frequency;

    [[nodiscard]] static ScheduledTaskListModel fromSQLite(const QVariantMap &row);
    [[nodiscard]] QVariantMap toMap() const;
    [[nodiscard]] static const QList<QPair<QString, QString>> &columns();

    bool operator==(const ScheduledTaskListModel &) const = default;
};
