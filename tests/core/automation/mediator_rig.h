/*
 * Assembles the real event mediator, its test and shutdown trackers and its saving and autonomy
 * handlers over shared fakes of the UPS, the OS, the tables and the notification channels. Tests
 * drive the status and the clock and then read what each fake recorded. Actions are built in the
 * constructor, but the services and the mediator only in start(), so a test can seed storage or
 * status first. Every helper finishes the returned task and then drains pending events before
 * returning, so checks see settled state.
 */
#pragma once

#include "automation_fakes.h"

#include "core/data/services/event_mediator/autonomy_tests_handler_service.h"
#include "core/data/services/event_mediator/event_mediator.h"
#include "core/data/services/event_mediator/events_and_failures_saving_handler_service.h"
#include "core/data/services/event_mediator/shutdown_tracking_service.h"
#include "core/data/services/event_mediator/test_tracking_service.h"
#include "core/data/services/run_event/ups_actions.h"

#include "support/finish.h"

#include <memory>

/** The event mediator with its real trackers and actions, over fakes of the UPS, the tables and the channels. */
struct MediatorRig {
    /* Manual clock; every timestamp and duration in the tests is relative to this start. */
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(localTime(2025, 3, 5, 8, 30));
    std::shared_ptr<FakeBrisko> brisko = std::make_shared<FakeBrisko>();
    std::shared_ptr<FakeStatus> status = std::make_shared<FakeStatus>();
    std::shared_ptr<FakeBattery> battery = std::make_shared<FakeBattery>();
    std::shared_ptr<FakeOsShutdown> os = std::make_shared<FakeOsShutdown>();
    std::shared_ptr<RecordingEventsTable> events = std::make_shared<RecordingEventsTable>();
    std::shared_ptr<RecordingAutonomyTable> autonomyRows = std::make_shared<RecordingAutonomyTable>();
    std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
    /* In-memory storage that holds the ongoing-event key. */
    std::shared_ptr<LocalStorage> storage = memoryStorage();
    UpsActions actions;
    std::shared_ptr<AutonomyTestsHandlerServiceImpl> autonomy;
    std::shared_ptr<TestTrackingService> testTracker;
    std::shared_ptr<ShutdownTrackingService> shutdownTracker;
    std::shared_ptr<EventMediator> mediator;
    /* Each ongoingEventChanged emission in order; nullptr marks the ongoing event being cleared. */
    QList<std::shared_ptr<BaseEvent>> stream;

    MediatorRig()
    {
        actions.quickTest = std::make_shared<QuickTestEvent>(brisko);
        actions.minutesTest = std::make_shared<MinutesTestEvent>(brisko);
        actions.lowBatteryTest = std::make_shared<LowBatteryTestEvent>(brisko);
        actions.shutdownPC = std::make_shared<ShutdownPCEvent>(os);
        actions.shutdownUPS = std::make_shared<ShutdownUPSEvent>(os, brisko);
        actions.restartUPS = std::make_shared<RestartUPSEvent>(os, brisko);
        /* Both composite shutdown actions share shutdownPC, so its minute setting carries over to
           them. */
        actions.shutdownPCAndUPS = std::make_shared<ShutdownPCAndUPSEvent>(os, brisko, actions.shutdownPC);
        actions.shutdownPCAndRestartUPS = std::make_shared<ShutdownPCAndRestartUPSEvent>(os, brisko, actions.shutdownPC);
        actions.toggleBeep = std::make_shared<ToggleBeepEvent>(brisko, status);
        /* Default reading: no status bits set. */
        status->latest = reading();
    }

    /** Builds the mediator (which restores a stored test at once). */
    void start()
    {
        autonomy = std::make_shared<AutonomyTestsHandlerServiceImpl>(autonomyRows);
        testTracker = std::make_shared<TestTrackingService>(status, autonomy, battery, clock);
        shutdownTracker = std::make_shared<ShutdownTrackingService>(clock);
        auto saving = std::make_shared<EventsAndFailuresSavingHandlerServiceImpl>(events, status);
        mediator = std::make_shared<EventMediator>(testTracker, shutdownTracker, saving, status, notifications, storage,
                                                   clock, actions);
        QObject::connect(mediator.get(), &EventMediator::ongoingEventChanged, mediator.get(),
                         [this](const std::shared_ptr<BaseEvent> &e) { stream << e; });
        /* Processes pending events so that start-up work, such as restoring a stored test,
           completes before the test continues. */
        drain();
    }

    void execute(std::shared_ptr<BaseEvent> event)
    {
        auto running = mediator->executeEvent(std::move(event));
        finish(std::move(running));
        drain();
    }

    void cancel()
    {
        auto cancelling = mediator->cancelLastEvent();
        finish(std::move(cancelling));
        drain();
    }

    /** The UPS shows its test flag from now on for `seconds`, the tracker's read at that second sees it clear. */
    void testFlagFor(int seconds)
    {
        status->latest = reading(StatusModel::kTestBit);
        advanceSeconds(*clock, seconds - 1);
        status->latest = reading();
        advanceSeconds(*clock, 3);
    }

    [[nodiscard]] std::optional<QString> ongoingKey()
    {
        /* Empty when the key is absent. */
        auto reading = storage->get<QString>(EventMediator::kOngoingEventKey);
        return finish(std::move(reading));
    }
};
