/*
 * Turns the list screens' FilterQuery lists into parameterised WHERE clauses, then into page and
 * count queries. Every field and ordering is checked against a table's fixed column list before it
 * enters the SQL text, while values go in only as bound parameters. Each builder maps its screen's
 * special filters to fixed conditions and sends the rest through plainCondition. joined wraps each
 * piece in parentheses and ANDs them, giving nullopt when there is nothing to join. PageQuery puts
 * the same condition into both the row and the count query, so the total matches the filtered
 * rows.
 */
#include "query_builders.h"

#include "core/models/errors.h"
#include "core/utils/date_formats.h"

#include <QDateTime>
#include <QRegularExpression>

namespace TableColumns {
// Each list is a function-local static, built once on first use and shared by reference.
const QStringList &statusHistory()
{
    static const QStringList c = {"id", "input_voltage", "output_voltage", "power", "frequency",
                                  "battery_charge", "battery_voltage", "temperature", "status", "created_at"};
    return c;
}
const QStringList &eventsAndFailures()
{
    static const QStringList c = {"id", "event_description", "alert_description", "is_failure", "created_at"};
    return c;
}
const QStringList &autonomyTests()
{
    static const QStringList c = {"id", "duration", "test_performed", "created_at"};
    return c;
}
const QStringList &scheduledTasks()
{
    static const QStringList c = {"id", "date_time", "events", "frequency", "created_at"};
    return c;
}
} // namespace TableColumns

namespace {

// Keeps a screen-supplied name out of the SQL text unless it is listed. It returns the same
// reference, so callers splice it in directly; an unknown name throws InvalidArgumentError for
// "field".
const QString &checkedColumn(const QString &field, const QStringList &columns)
{
    if (!columns.contains(field)) {
        throw InvalidArgumentError(QStringLiteral("field"), QStringLiteral("Unknown column: %1").arg(field));
    }
    return field;
}

// Date and time values become text in the layouts the stored columns use, so comparisons stay
// textual on matching formats: a QDate binds as yyyy-MM-dd and a QTime as HH:mm:ss. Any other
// value is bound as it is.
QVariant bindable(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: return DateFormats::scheduledTime(value.toDateTime());
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    default: return value;
    }
}

// The parentheses stop an OR inside one piece from binding across the AND; e.g. "a = ?" and "b
// LIKE ? OR b LIKE ?" give "(a = ?) AND (b LIKE ? OR b LIKE ?)". Parameters are appended in the
// same order as their marks.
std::optional<SqlStatement> joined(const QList<SqlStatement> &pieces)
{
    if (pieces.isEmpty()) {
        return std::nullopt;
    }
    SqlStatement all;
    QStringList texts;
    for (const SqlStatement &piece : pieces) {
        texts << QLatin1Char('(') + piece.sql + QLatin1Char(')');
        all.params += piece.params;
    }
    all.sql = texts.join(QStringLiteral(" AND "));
    return all;
}

// The stored-value thresholds of the status history's states, per area: none, alert, danger.
struct AreaConditions {
    const char *area;
    const char *none;
    const char *alert;
    const char *danger;
};

// Fixed fragments for each area, matched by column name; they take no parameters, so no screen
// input reaches them.
const AreaConditions kAreas[] = {
    {"power", "power < 80", "power >= 80 AND power < 100", "power >= 100"},
    {"frequency", "frequency >= 59 AND frequency <= 61", "frequency = 58 OR frequency = 62",
     "frequency <= 57 OR frequency >= 63"},
    {"input_voltage", "(status & 64) = 0 AND (status & 32) = 0", "(status & 32) <> 0", "(status & 128) <> 0"},
    {"battery_charge", "battery_charge >= 50", "battery_charge > 15 AND battery_charge < 50", "battery_charge <= 15"},
    {"temperature", "temperature < 75", "temperature >= 75 AND temperature < 95", "temperature >= 95"},
};

// Only none, alert and danger are accepted; any other state throws InvalidArgumentError for
// "state".
const char *stateCondition(const AreaConditions &area, const QString &state)
{
    if (state == QLatin1String("none")) {
        return area.none;
    }
    if (state == QLatin1String("alert")) {
        return area.alert;
    }
    if (state == QLatin1String("danger")) {
        return area.danger;
    }
    throw InvalidArgumentError(QStringLiteral("state"), QStringLiteral("Unknown state: %1").arg(state));
}

// E.g. "battery_charge" with "alert" gives battery_charge > 15 AND battery_charge < 50; a column
// that is not in kAreas throws for "state_area".
SqlStatement areaCondition(const QString &column, const QString &state)
{
    for (const AreaConditions &area : kAreas) {
        if (column == QLatin1String(area.area)) {
            return {QString::fromLatin1(stateCondition(area, state)), {}};
        }
    }
    throw InvalidArgumentError(QStringLiteral("state_area"), QStringLiteral("Unknown area: %1").arg(column));
}

SqlStatement combinedCondition(const QString &state)
{
    // "none" needs every reading normal; "alert" and "danger" need any one of them.
    const QString glue = state == QLatin1String("none") ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    // E.g. "danger" gives (power >= 100) OR (frequency <= 57 OR frequency >= 63) OR ..., over all
    // five areas.
    QStringList parts;
    for (const AreaConditions &area : kAreas) {
        parts << QLatin1Char('(') + QString::fromLatin1(stateCondition(area, state)) + QLatin1Char(')');
    }
    return {parts.join(glue), {}};
}

// Only a string counts, so a number or list never triggers the text checks below.
QString textOf(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

// The field is checked first, so a bad name fails before the value is looked at.
SqlStatement plainCondition(const FilterQuery &filter, const QStringList &columns)
{
    const QString &field = checkedColumn(filter.field, columns);
    const QString word = sqlWord(filter.op);
    switch (filter.op) {
    case SqlOperator::isNull:
    case SqlOperator::isNotNull: return {field + QLatin1Char(' ') + word, {}};
    case SqlOperator::in:
    case SqlOperator::notIn: {
        QStringList marks;
        QVariantList params;
        // Each element becomes one mark and one parameter; e.g. [1, 2, 3] gives field IN (?, ?,
        // ?).
        for (const QVariant &v : filter.value.toList()) {
            marks << QStringLiteral("?");
            params << bindable(v);
        }
        return {QStringLiteral("%1 %2 (%3)").arg(field, word, marks.join(QStringLiteral(", "))), params};
    }
    case SqlOperator::between: {
        const QVariantList bounds = filter.value.toList();
        if (bounds.size() != 2) {
            throw InvalidArgumentError(QStringLiteral("value"), QStringLiteral("BETWEEN needs two values"));
        }
        return {field + QStringLiteral(" BETWEEN ? AND ?"), {bindable(bounds[0]), bindable(bounds[1])}};
    }
    // AND and OR join conditions, so they are refused as the operator of a single filter.
    case SqlOperator::andOp:
    case SqlOperator::orOp:
        throw InvalidArgumentError(QStringLiteral("operator"), QStringLiteral("%1 is not a comparison").arg(word));
    // Every other operator takes one bound value, e.g. field >= ?.
    default: return {field + QLatin1Char(' ') + word + QStringLiteral(" ?"), {bindable(filter.value)}};
    }
}

// Puts an underscore before each capital and lowercases it: "inputVoltage" gives "input_voltage".
// A leading capital gives a leading underscore, so "Power" gives "_power", which matches no area.
QString StatusHistoryQueryBuilder::areaColumn(const QString &area)
{
    QString column;
    for (const QChar c : area) {
        if (c.isUpper()) {
            column += QLatin1Char('_');
        }
        column += c.toLower();
    }
    return column;
}

std::optional<SqlStatement> StatusHistoryQueryBuilder::buildQuery(const QList<FilterQuery> &filters)
{
    // The area is found first because it may come after the state filter; if several are given,
    // the last one wins.
    std::optional<QString> area;
    for (const FilterQuery &f : filters) {
        if (f.field == QLatin1String("state_area")) {
            area = areaColumn(f.value.toString());
        }
    }
    QList<SqlStatement> pieces;
    for (const FilterQuery &f : filters) {
        if (f.field == QLatin1String("state_area")) {
            continue;
        }
        if (f.field == QLatin1String("state")) {
            // Without an area, the state is tested across every area at once.
            pieces << (area ? areaCondition(*area, f.value.toString()) : combinedCondition(f.value.toString()));
        } else {
            pieces << plainCondition(f, TableColumns::statusHistory());
        }
    }
    return joined(pieces);
}

std::optional<SqlStatement> EventsAndFailuresQueryBuilder::build(const QList<FilterQuery> &filters)
{
    QList<SqlStatement> pieces;
    for (const FilterQuery &f : filters) {
        if (textOf(f.value).contains(QLatin1String("minuto"))) {
            // Minutes tests take one or two digits (1 to 99 minutes); the 10-second test ends in "s)".
            pieces << SqlStatement{QStringLiteral("event_description LIKE ? OR event_description LIKE ?"),
                                   {QStringLiteral("Teste bateria (_m)"), QStringLiteral("Teste bateria (__m)")}};
        } else if (f.op == SqlOperator::like) {
            // The value gets a trailing %, so "abc" matches any text starting with abc.
            pieces << SqlStatement{checkedColumn(f.field, TableColumns::eventsAndFailures()) + QStringLiteral(" LIKE ?"),
                                   {f.value.toString() + QLatin1Char('%')}};
        } else {
            pieces << plainCondition(f, TableColumns::eventsAndFailures());
        }
    }
    return joined(pieces);
}

std::optional<SqlStatement> AutonomyTestQueryBuilder::buildQuery(const QList<FilterQuery> &filters)
{
    QList<SqlStatement> pieces;
    for (const FilterQuery &f : filters) {
        // The field is matched by substring; the minutes tests are every row except the two fixed
        // non-minutes tests, so they are picked with NOT IN.
        if (f.field.contains(QLatin1String("test_performed")) && textOf(f.value).contains(QLatin1String("minutes"))) {
            pieces << SqlStatement{QStringLiteral("test_performed NOT IN (?, ?)"),
                                   {QStringLiteral("Teste bateria (10s)"),
                                    QStringLiteral("Teste bateria (autonomia baixa)")}};
        } else {
            pieces << plainCondition(f, TableColumns::autonomyTests());
        }
    }
    return joined(pieces);
}

std::optional<SqlStatement> ScheduledTasksQueryBuilder::build(const QList<FilterQuery> &filters)
{
    QList<SqlStatement> pieces;
    for (const FilterQuery &f : filters) {
        // Any like filter, whatever its value, matches a field holding "(", one or two characters,
        // then "m)", e.g. "(5m)" or "(30m)".
        if (f.op == SqlOperator::like) {
            const QString &field = checkedColumn(f.field, TableColumns::scheduledTasks());
            pieces << SqlStatement{field + QStringLiteral(" LIKE ? OR ") + field + QStringLiteral(" LIKE ?"),
                                   {QStringLiteral("%(_m)%"), QStringLiteral("%(__m)%")}};
        } else {
            pieces << plainCondition(f, TableColumns::scheduledTasks());
        }
    }
    return joined(pieces);
}

SqlStatement PageQuery::rows(const QString &table, const QStringList &columns,
                             const std::optional<SqlStatement> &condition, const QString &orderBy, bool isAsc,
                             std::optional<int> limit, int page)
{
    // The order column is checked against columns; the condition's parameters come first, then
    // LIMIT and OFFSET, in the order of their marks.
    const QString direction = isAsc ? QStringLiteral("ASC") : QStringLiteral("DESC");
    // The row id breaks ties, so that equal timestamps never move rows between pages.
    SqlStatement s{QStringLiteral("SELECT * FROM %1").arg(table), {}};
    if (condition) {
        s.sql += QStringLiteral(" WHERE ") + condition->sql;
        s.params = condition->params;
    }
    s.sql += QStringLiteral(" ORDER BY %1 %2, id %2").arg(checkedColumn(orderBy, columns), direction);
    if (limit) {
        s.sql += QStringLiteral(" LIMIT ? OFFSET ?");
        // A page below 1 counts as page 1; e.g. limit 20 and page 3 give LIMIT 20 OFFSET 40. The
        // offset is widened to 64 bits before multiplying, so a large page cannot overflow int.
        s.params << *limit << static_cast<qint64>(*limit) * (std::max(page, 1) - 1);
    }
    return s;
}

SqlStatement PageQuery::count(const QString &table, const std::optional<SqlStatement> &condition)
{
    // Same condition and parameters as rows but with no order or limit, so it counts every
    // filtered row.
    SqlStatement s{QStringLiteral("SELECT COUNT(*) FROM %1").arg(table), {}};
    if (condition) {
        s.sql += QStringLiteral(" WHERE ") + condition->sql;
        s.params = condition->params;
    }
    return s;
}
