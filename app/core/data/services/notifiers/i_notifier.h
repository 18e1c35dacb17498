#pragma once

#include "core/data/services/notifiers/notification_type.h"
#include "core/models/event.h"

#include <QCoroTask>

/** One alert channel. `send` completes when the event was delivered, or fails with the channel's error;
 *  a network-level failure is thrown as a TransportError so that the mediator can drop it quietly. */
class INotifier
{
public:
    virtual ~INotifier() = default;

    [[nodiscard]] virtual NotificationType type() const = 0;
    [[nodiscard]] virtual QCoro::Task<> send(Event event) = 0;
};
