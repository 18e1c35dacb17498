#pragma once

#include "sqlite_database.h"

#include "core/models/filter_query.h"

#include <QList>
#include <QStringList>

#include <optional>

// Row conditions of the list screens. Field names and orderings come from screens: only a table's own columns
// (and the status pseudo-fields) ever reach the SQL text; anything else is refused with InvalidArgumentError.

/** The columns of each listed table. */
namespace TableColumns {
[[nodiscard]] const QStringList &statusHistory();
[[nodiscard]] const QStringList &eventsAndFailures();
[[nodiscard]] const QStringList &autonomyTests();
[[nodiscard]] const QStringList &scheduledTasks();
} // namespace TableColumns

/** "field OP ?" with the value bound: a date-time as "yyyy-MM-dd HH:mm:ss.zzz", a number as a number. */
[[nodiscard]] SqlStatement plainCondition(const FilterQuery &filter, const QStringList &columns);

struct StatusHistoryQueryBuilder {
    /** Plain filters plus the "state" (none / alert / danger) and "state_area" pseudo-fields. */
    [[nodiscard]] static std::optional<SqlStatement> buildQuery(const QList<FilterQuery> &filters);
    /** The column of a status area, from its name as the screen holds it ("batteryCharge" → "battery_charge"). */
    [[nodiscard]] static QString areaColumn(const QString &area);
};

struct EventsAndFailuresQueryBuilder {
    /** A value containing "minuto" picks the minutes tests; `like` means "starts with". */
    [[nodiscard]] static std::optional<SqlStatement> build(const QList<FilterQuery> &filters);
};

struct AutonomyTestQueryBuilder {
    /** A "test_performed" filter whose value contains "minutes" picks the minutes tests. */
    [[nodiscard]] static std::optional<SqlStatement> buildQuery(const QList<FilterQuery> &filters);
};

struct ScheduledTasksQueryBuilder {
    /** `like` picks the tasks that run a minutes test, whatever its value. */
    [[nodiscard]] static std::optional<SqlStatement> build(const QList<FilterQuery> &filters);
};

/** The two queries of a page: its rows in order, and the filtered total. */
struct PageQuery {
    [[nodiscard]] static SqlStatement rows(const QString &table, const QStringList &columns,
                                           const std::optional<SqlStatement> &condition, const QString &orderBy,
                                           bool isAsc, std::optional<int> limit, int page);
    [[nodiscard]] static SqlStatement count(const QString &table, const std::optional<SqlStatement> &condition);
};
