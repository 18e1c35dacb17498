/*
 * Converts one channel's configuration to and from a variant map, with event types kept by name.
 * eventTypesFromNames resolves names in their order and fails on the first unknown one. fromMap
 * accepts either a typed list or a list of names, and toMap always writes names.
 */
#include "notification_config_model.h"

#include "core/models/errors.h"

QList<EventType> eventTypesFromNames(const QStringList &names)
{
    QList<EventType> types;
    types.reserve(names.size());
    for (const QString &name : names) {
        const auto type = EventTypes::fromName(name);
        // One unknown name fails the whole list, so no partial result is returned.
        if (!type)
            throw InvalidArgumentError(QStringLiteral("enabledEventAlerts"),
                                       QStringLiteral("unknown event type \"%1\"").arg(name));
        types.append(*type);
    }
    return types;
}

QStringList eventTypeNames(const QList<EventType> &types)
{
    QStringList names;
    names.reserve(types.size());
    for (EventType type : types)
        names.append(EventTypes::name(type));
    return names;
}

NotificationConfigModel NotificationConfigModel::fromMap(const QVariantMap &map)
{
    NotificationConfigModel model;
    // A missing isEnabled reads as false.
    model.isEnabled = map.value(QStringLiteral("isEnabled")).toBool();
    const QVariant alerts = map.value(QStringLiteral("enabledEventAlerts"));
    // A typed list is taken as it is; anything else goes through names, so a missing entry gives
    // an empty list.
    if (alerts.metaType() == QMetaType::fromType<QList<EventType>>())
        model.enabledEventAlerts = alerts.value<QList<EventType>>();
    else
        model.enabledEventAlerts = eventTypesFromNames(alerts.toStringList());
    return model;
}

QVariantMap NotificationConfigModel::toMap() const
{
    return {{QStringLiteral("isEnabled"), isEnabled},
            {QStringLiteral("enabledEventAlerts"), eventTypeNames(enabledEventAlerts)}};
}
