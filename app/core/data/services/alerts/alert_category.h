#pragma once

#include "core/models/event.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/** The nine alert categories users pick from; the order is the catalogue order and an index in stored data. */
enum class AlertCategory {
    powerGrid,
    shutdown,
    battery,
    quickTest,
    test,
    lowBatteryTest,
    changeBatteryWarning,
    temperature,
    blockedEvent,
};

namespace AlertCategories {

[[nodiscard]] const QList<AlertCategory> &all();
/** The value's name, which is also the alert's stored name. */
[[nodiscard]] QString name(AlertCategory category);
[[nodiscard]] std::optional<AlertCategory> fromName(const QString &name);
[[nodiscard]] QString title(AlertCategory category);
/** The event types of the category in sub-alert order (the single one for categories without sub-alerts). */
[[nodiscard]] QList<EventType> eventTypes(AlertCategory category);
/** The sub-alert labels; empty for the categories that stand for one event type as a whole. */
[[nodiscard]] QStringList subAlertTitles(AlertCategory category);
/** Categories without sub-alerts, which stand for their one event type as a whole. */
[[nodiscard]] bool isSingleEvent(AlertCategory category);

} // namespace AlertCategories
