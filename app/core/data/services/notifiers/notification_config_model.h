#pragma once

#include "core/models/event.h"

#include <QList>
#include <QVariantMap>

#include <memory>

/** One channel's configuration. The channel's configuration object and the notification mediator share the same
 *  record, so a change made in place is seen by the next event at once. */
struct NotificationConfigModel {
    bool isEnabled = false;
    QList<EventType> enabledEventAlerts;

    /** From a map with exactly the keys "isEnabled" (bool) and "enabledEventAlerts" (QList<EventType> or a list of
     *  stored names). An unknown name throws InvalidArgumentError. */
    [[nodiscard]] static NotificationConfigModel fromMap(const QVariantMap &map);
    [[nodiscard]] QVariantMap toMap() const;

    [[nodiscard]] bool forwards(EventType type) const
    {
        return type == EventType::criticalFailure || enabledEventAlerts.contains(type);
    }

    bool operator==(const NotificationConfigModel &) const = default;
};

using SharedNotificationConfig = std::shared_ptr<NotificationConfigModel>;

/** Resolves stored names to event types, keeping their order; throws InvalidArgumentError on an unknown name. */
[[nodiscard]] QList<EventType> eventTypesFromNames(const QStringList &names);
[[nodiscard]] QStringList eventTypeNames(const QList<EventType> &types);
