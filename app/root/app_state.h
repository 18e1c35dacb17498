#pragma once

#include "core/data/services/battery_change/battery_change_model.h"
#include "core/data/services/export_data/export_data_notification_type.h"
#include "core/data/services/export_data/exporting_exception.h"
#include "core/models/event.h"
#include "utils/tutorial_content.h"

#include <QVariantMap>

#include <exception>
#include <memory>
#include <optional>
#include <variant>

struct InitialState {};

struct ShowTutorialState {
    TutorialPages pages;
    bool markAsPresented = true;
};

struct EventOrFailureSuccessState {
    Event event;
};

struct EventOrFailureErrorState {
    std::exception_ptr error;
};

struct ExportStatusSuccessState {
    ExportDataNotificationType notice;
};

struct ExportStatusErrorState {
    std::shared_ptr<const ExportingException> error;
};

struct ChangeBatteryState {
    std::optional<BatteryChangeModel> record;
    bool reminder = false;
};

/** What the application-wide listener is asked to show. */
using AppState = std::variant<InitialState, ShowTutorialState, EventOrFailureSuccessState, EventOrFailureErrorState,
                              ExportStatusSuccessState, ExportStatusErrorState, ChangeBatteryState>;

/**
 * The dialog a state asks for, as the views read it. Always has "kind": "initial", "tutorial", "event",
 * "error", "sentrexError", "emailError", "exporting", "exported", "exportSnackbar", "exportError" or
 * "changeBattery"; the other keys depend on the kind (title, message, status, buttons, image, …).
 */
[[nodiscard]] QVariantMap appStateView(const AppState &state);
