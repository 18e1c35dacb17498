#pragma once

#include "core/data/services/run_event/shutdown_events.h"
#include "core/data/services/run_event/test_events.h"
#include "core/data/services/run_event/toggle_beep_event.h"

/** The nine shared action instances, for those that pick an action by its ScheduleEvent. */
struct UpsActions {
    std::shared_ptr<QuickTestEvent> quickTest;
    std::shared_ptr<MinutesTestEvent> minutesTest;
    std::shared_ptr<LowBatteryTestEvent> lowBatteryTest;
    std::shared_ptr<ShutdownPCEvent> shutdownPC;
    std::shared_ptr<ShutdownUPSEvent> shutdownUPS;
    std::shared_ptr<RestartUPSEvent> restartUPS;
    std::shared_ptr<ShutdownPCAndUPSEvent> shutdownPCAndUPS;
    std::shared_ptr<ShutdownPCAndRestartUPSEvent> shutdownPCAndRestartUPS;
    std::shared_ptr<ToggleBeepEvent> toggleBeep;

    /**
     * The action of `event`, prepared to run: the minutes test gets `minutes` (when given), the beeper its target
     * state. None for `cancel`, which is no action but the cancellation of the running one.
     */
    [[nodiscard]] std::shared_ptr<BaseEvent> prepare(ScheduleEvent event, std::optional<int> minutes) const;
};
