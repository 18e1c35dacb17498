#pragma once

#include <QString>
#include <QVariant>

#include <cmath>
#include <optional>

/** The comparison of a filter. The order of the members, and each one's SQL word, are fixed. */
enum class SqlOperator {
    equal,
    notEqual,
    greaterThan,
    greaterThanOrEqual,
    lessThan,
    lessThanOrEqual,
    in,
    notIn,
    like,
    notLike,
    isNull,
    isNotNull,
    between,
    andOp,
    orOp,
};

[[nodiscard]] QString sqlWord(SqlOperator op);

/** One filter condition: a column (or the pseudo-fields "state" and "state_area"), a comparison and a value. */
struct FilterQuery {
    QString field;
    SqlOperator op = SqlOperator::equal;
    QVariant value; // text, number or local date-time

    bool operator==(const FilterQuery &) const = default;
};

/** The role of a date filter. */
enum class DateAndTime { start, end };

/** A filter as a screen holds it: the condition plus the text shown for it. */
struct FilterType : FilterQuery {
    QString label;
    std::optional<DateAndTime> role;

    [[nodiscard]] FilterType copyWith(QVariant newValue) const
    {
        FilterType copy = *this;
        copy.value = std::move(newValue);
        return copy;
    }

    bool operator==(const FilterType &) const = default;
};

/** Filters on "created_at" by date (the value carries the chosen time of day too) or by time of day alone. */
namespace DateFilter {
[[nodiscard]] FilterType start(const QDateTime &value);
[[nodiscard]] FilterType end(const QDateTime &value);
} // namespace DateFilter

namespace TimeFilter {
[[nodiscard]] FilterType start(const QTime &value);
[[nodiscard]] FilterType end(const QTime &value);
} // namespace TimeFilter

/** One page of rows with the filtered total. */
template <class T>
struct ListResponseModel {
    QList<T> items;
    int page = 1;
    int totalPages = 0;
    int totalCount = 0;

    [[nodiscard]] static int pagesFor(int totalCount, int limit)
    {
        return limit > 0 ? static_cast<int>(std::ceil(static_cast<double>(totalCount) / limit)) : 1;
    }

    [[nodiscard]] ListResponseModel copyWith(QList<T> newItems, int newTotalCount) const
    {
        return ListResponseModel{std::move(newItems), page, totalPages, newTotalCount};
    }
};
