/*
 * Maps filter comparisons to their SQL words and builds the four date and time filters on the
 * created_at column. Each filter carries a display label and is tagged as a range start or end.
 */
#include "filter_query.h"

#include <QDateTime>

// words is indexed by the operator's numeric value, so it must follow SqlOperator's member order;
// between, value 12, gives "BETWEEN", and equal gives "==".
QString sqlWord(SqlOperator op)
{
    static const char *const words[] = {"==",  "<>",   ">",       ">=",          "<",       "<=",  "IN", "NOT IN",
                                        "LIKE", "NOT LIKE", "IS NULL", "IS NOT NULL", "BETWEEN", "AND", "OR"};
    return QLatin1String(words[static_cast<int>(op)]);
}

namespace {
// Start filters compare with >= and end filters with <=, so both bounds are inclusive.
FilterType createdAt(SqlOperator op, QVariant value, const char *label, DateAndTime role)
{
    FilterType f;
    f.field = QStringLiteral("created_at");
    f.op = op;
    f.value = std::move(value);
    f.label = QString::fromUtf8(label);
    f.role = role;
    return f;
}
} // namespace

namespace DateFilter {
FilterType start(const QDateTime &value)
{
    return createdAt(SqlOperator::greaterThanOrEqual, value, "De", DateAndTime::start);
}
FilterType end(const QDateTime &value)
{
    return createdAt(SqlOperator::lessThanOrEqual, value, "Até", DateAndTime::end);
}
} // namespace DateFilter

namespace TimeFilter {
FilterType start(const QTime &value)
{
    return createdAt(SqlOperator::greaterThanOrEqual, value, "Início", DateAndTime::start);
}
FilterType end(const QTime &value)
{
    return createdAt(SqlOperator::lessThanOrEqual, value, "Fim", DateAndTime::end);
}
} // namespace TimeFilter
