#pragma once

#include "severity.h"
#include "status_model.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

/** Every kind of occurrence the application records, shows and sends; the order is part of the contract. */
enum class EventType {
    criticalFailure,
    gridFailure,
    gridReestablished,
    inputVoltage,
    frequency,
    power,
    temperature,
    overload,
    shutdownInitiated,
    shutdownSuspended,
    lowBattery,
    outOfBattery,
    batteryRecovered,
    quickTestSuccess,
    quickTestCanceled,
    quickTestFailed,
    testSuccess,
    testCanceled,
    testFailed,
    lowBatteryTestSuccess,
    lowBatteryTestCanceled,
    lowBatteryTestFailed,
    unknownTestResult,
    changeBatteryWarning,
    webConnection,
    upsConnection,
    blockedEvent,
    shutdownPC,
    shutdownPCandUPS,
    shutdownPCandRestartUPS,
    shutdownUPS,
    restartUPS,
    shutdownCanceled,
    beepActivated,
    beepDeactivated,
};

/** The fixed texts and flags of one EventType. "_" in a text stands for the event's value. */
struct EventTypeInfo {
    const char *name;
    QString description;
    QString alertDescription;
    QString title;
    QString notificationMessage;
    bool isFailure = false;
    std::optional<QString> primaryButtonLabel;
    std::optional<QString> secondaryButtonLabel;
    bool showPopup = true;
};

namespace EventTypes {

/** Every value in catalogue order. */
[[nodiscard]] const QList<EventType> &all();
[[nodiscard]] const EventTypeInfo &info(EventType type);

/** The stored name of a value: its member name ("gridFailure"). */
[[nodiscard]] QString name(EventType type);
/** The value of exactly this stored name, or none. */
[[nodiscard]] std::optional<EventType> fromName(const QString &name);

[[nodiscard]] QString description(EventType type);
[[nodiscard]] QString alertDescription(EventType type);
[[nodiscard]] QString title(EventType type);
[[nodiscard]] QString notificationMessage(EventType type);
[[nodiscard]] bool isFailure(EventType type);
[[nodiscard]] std::optional<QString> primaryButtonLabel(EventType type);
[[nodiscard]] std::optional<QString> secondaryButtonLabel(EventType type);
[[nodiscard]] bool showPopup(EventType type);

/** The texts with every "_" replaced by the value; without a value they come back unchanged. */
[[nodiscard]] QString getDescription(EventType type, const std::optional<QString> &value = std::nullopt);
[[nodiscard]] QString getAlertDescription(EventType type, const std::optional<QString> &value = std::nullopt);
[[nodiscard]] QString getNotificationMessage(EventType type, const std::optional<QString> &value = std::nullopt);

} // namespace EventTypes

/** What is handed to the notification mediator and shown in popups: a kind and an optional value text. */
struct Event {
    EventType type = EventType::criticalFailure;
    std::optional<QString> value;

    Event() = default;
    explicit Event(EventType eventType, std::optional<QString> eventValue = std::nullopt)
        : type(eventType), value(std::move(eventValue))
    {
    }

    [[nodiscard]] QString description() const { return EventTypes::getDescription(type, value); }
    [[nodiscard]] QString alertDescription() const { return EventTypes::getAlertDescription(type, value); }
    [[nodiscard]] QString title() const { return EventTypes::title(type); }
    [[nodiscard]] QString notificationMessage() const { return EventTypes::getNotificationMessage(type, value); }
    [[nodiscard]] bool isFailure() const { return EventTypes::isFailure(type); }

    bool operator==(const Event &) const = default;
};

/** The actions a user can run now or schedule. */
enum class ScheduleEvent {
    quickTest,
    minutesTest,
    lowBatteryTest,
    shutdownPC,
    shutdownUPS,
    restartUPS,
    shutdownPCAndNobreak,
    shutdownPCAndRestartNobreak,
    enableBeep,
    disableBeep,
    cancel,
};

namespace ScheduleEvents {

[[nodiscard]] const QList<ScheduleEvent> &all();
[[nodiscard]] QString name(ScheduleEvent event);
[[nodiscard]] std::optional<ScheduleEvent> fromName(const QString &name);
/** The stored text; "_" of the minutes test stays until a value is given. */
[[nodiscard]] QString description(ScheduleEvent event);
[[nodiscard]] QString getDescription(ScheduleEvent event, const std::optional<QString> &value = std::nullopt);

} // namespace ScheduleEvents

/** How a scheduled action repeats. */
enum class ScheduleFrequency { immediately, once, daily, weekly, monthly };

namespace ScheduleFrequencies {

[[nodiscard]] const QList<ScheduleFrequency> &all();
[[nodiscard]] QString name(ScheduleFrequency frequency);
[[nodiscard]] std::optional<ScheduleFrequency> fromName(const QString &name);
[[nodiscard]] QString label(ScheduleFrequency frequency);
/** The frequency whose label is exactly this text (as stored in a task row), or none. */
[[nodiscard]] std::optional<ScheduleFrequency> fromLabel(const QString &label);

} // namespace ScheduleFrequencies

/**
 * The readings watched for events, each under its EventType with its severity and its value as the event's text
 * (whole numbers rounded as the severities round them; "true"/"false" for the flags). In the order they are
 * examined: inputVoltage, power, frequency, temperature, lowBattery, gridFailure, overload, outOfBattery,
 * criticalFailure. The reading must carry its battery charge.
 */
[[nodiscard]] QList<QPair<EventType, WithSeverity<QString>>> withSeverity(const StatusModel &model);
