#pragma once

#include "core/models/event.h"

#include <QString>

/** One event type inside an alert, with the user's tick. */
struct SubAlertModel {
    QString title;
    EventType eventType = EventType::criticalFailure;
    bool isSelected = false;

    bool operator==(const SubAlertModel &) const = default;
};
