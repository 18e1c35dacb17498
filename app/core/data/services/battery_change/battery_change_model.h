#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/** When the UPS battery was installed or last replaced, and every how many months it should be replaced. */
struct BatteryChangeModel {
    QDateTime lastChangeDate;
    int changeFrequency = 12; // months

    /** {"lastChangeDate": milliseconds since 1970, "changeFrequency": months}. */
    [[nodiscard]] QString toJson() const;
    /** None for a text that is not such an object. */
    [[nodiscard]] static std::optional<BatteryChangeModel> fromJson(const QString &text);

    /**
     * The date the battery is due: `changeFrequency` calendar months after the last change. A day the target
     * month does not have becomes its last day (31 August + 6 months is 28 or 29 February), so the reminder never
     * comes later than the months say.
     */
    [[nodiscard]] QDateTime nextChangeDate() const;

    bool operator==(const BatteryChangeModel &) const = default;
};
