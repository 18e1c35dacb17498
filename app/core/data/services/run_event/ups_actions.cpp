/*
 * Picks one of the shared action instances for a `ScheduleEvent`. Its parameters are written onto
 * that instance, so every holder of it sees them.
 */
#include "ups_actions.h"

std::shared_ptr<BaseEvent> UpsActions::prepare(ScheduleEvent event, std::optional<int> minutes) const
{
    switch (event) {
    case ScheduleEvent::quickTest: return quickTest;
    case ScheduleEvent::minutesTest:
        // Without minutes, the minutes test keeps whatever it was last set to.
        if (minutes)
            minutesTest->setMinutes(*minutes);
        return minutesTest;
    case ScheduleEvent::lowBatteryTest: return lowBatteryTest;
    case ScheduleEvent::shutdownPC: return shutdownPC;
    case ScheduleEvent::shutdownUPS: return shutdownUPS;
    case ScheduleEvent::restartUPS: return restartUPS;
    case ScheduleEvent::shutdownPCAndNobreak: return shutdownPCAndUPS;
    case ScheduleEvent::shutdownPCAndRestartNobreak: return shutdownPCAndRestartUPS;
    // Both beeper events return the same instance. The target set here is used and cleared by that
    // instance's next call.
    case ScheduleEvent::enableBeep: toggleBeep->setTargetState(true); return toggleBeep;
    case ScheduleEvent::disableBeep: toggleBeep->setTargetState(false); return toggleBeep;
    case ScheduleEvent::cancel: return nullptr;
    }
    // Reached only for a value outside the enumerators.
    return nullptr;
}
