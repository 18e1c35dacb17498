/*
 * Exercises the event mediator end to end through MediatorRig. Each test starts the rig, runs
 * actions with execute or cancel, and drives the UPS status flags while advancing the manual
 * clock. It then checks what was sent to the UPS or the OS, the rows in the events and autonomy
 * tables, the notifications, the stored ongoing-event key and the sequence of ongoing-event
 * changes. The TestTracking cases pin how a battery test is judged from how long its flag stayed
 * set, including gaps in the status link. The EventMediator cases cover cancelling, refused
 * actions, restart tracking, the beeper and restoring a stored test at start-up, and UpsActions
 * checks the raw commands.
 */
#include "mediator_rig.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(TestTracking, QuickTestIsJudgedOnHowLongTheFlagLasted)
{
    // One row per outcome: seconds is how long testFlagFor holds the flag, rows and events are the
    // expected event-table texts and notification types, and autonomyRows is the expected number
    // of autonomy records.
    struct Case {
        int seconds;
        QStringList rows;
        QStringList events;
        int autonomyRows;
    };
    // Eleven seconds outlasts the ten-second test and passes; six seconds ends it early and fails,
    // so no autonomy row is written.
    const Case cases[] = {
        {11, {"Teste bateria (10s) | Evento ok"}, {"quickTestSuccess"}, 1},
        {6, {"Teste bateria (10s) | Falha no evento | failure"}, {"quickTestFailed"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        // A fresh rig per case, so tables, storage and stream start empty.
        MediatorRig rig;
        rig.start();
        rig.execute(rig.actions.quickTest);
        EXPECT_EQ(rig.brisko->sent, QStringList{"T"});
        ASSERT_TRUE(rig.ongoingKey().has_value());
        // While the test is pending the key holds the action name and the rig clock's start time.
        EXPECT_EQ(*rig.ongoingKey(), QStringLiteral("{\"quickTest\":\"2025-03-05 08:30:00.000\"}"));

        rig.testFlagFor(c.seconds);

        EXPECT_EQ(rig.events->texts(), c.rows);
        EXPECT_EQ(rig.notifications->types(), c.events);
        ASSERT_EQ(rig.autonomyRows->rows.size(), c.autonomyRows);
        if (c.autonomyRows) {
            // The recorded duration is the test's own ten seconds, not the eleven the flag was
            // held.
            EXPECT_EQ(rig.autonomyRows->rows[0].duration, QStringLiteral("00:00:10"));
            EXPECT_EQ(rig.autonomyRows->rows[0].testPerformed, QStringLiteral("Teste bateria (10s)"));
        }
        EXPECT_EQ(rig.mediator->ongoingEvent(), nullptr);
        // Two emissions: the quick test when it started, then nullptr when it was judged.
        ASSERT_EQ(rig.stream.size(), 2);
        EXPECT_EQ(rig.stream[1], nullptr);
        EXPECT_FALSE(rig.ongoingKey().has_value());
    }
}

TEST(TestTracking, LowBatteryTestPassesOnlyWhenTheBatteryEndsLow)
{
    for (double charge : {8.0, 40.0}) {
        SCOPED_TRACE(charge);
        MediatorRig rig;
        rig.start();
        rig.execute(rig.actions.lowBatteryTest);
        // The charge is set before the flag clears and decides the case: 8 is below 10 and passes,
        // 40 fails.
        rig.battery->charge = charge;
        // 45 minutes 30 seconds of flag, recorded as 00:45:30 when the test passes.
        rig.testFlagFor(45 * 60 + 30);
        if (charge < 10) {
            EXPECT_EQ(rig.notifications->types(), QStringList{"lowBatteryTestSuccess"});
            ASSERT_EQ(rig.autonomyRows->rows.size(), 1);
            EXPECT_EQ(rig.autonomyRows->rows[0].duration, QStringLiteral("00:45:30"));
            EXPECT_EQ(rig.autonomyRows->rows[0].testPerformed, QStringLiteral("Teste bateria (autonomia baixa)"));
        } else {
            EXPECT_EQ(rig.notifications->types(), QStringList{"lowBatteryTestFailed"});
            EXPECT_TRUE(rig.autonomyRows->rows.isEmpty());
        }
    }
}

TEST(TestTracking, AMinutesTestThatRunsItsTimeRecordsItsMinutes)
{
    MediatorRig rig;
    rig.start();
    rig.actions.minutesTest->setMinutes(5);
    rig.execute(rig.actions.minutesTest);
    // The minute count follows T as two digits, so 5 becomes T05.
    EXPECT_EQ(rig.brisko->sent, QStringList{"T05"});
    // For a minutes test the stored key also keeps the minute count.
    EXPECT_EQ(*rig.ongoingKey(),
              QStringLiteral("{\"minutesTest\":{\"eventStart\":\"2025-03-05 08:30:00.000\",\"minutes\":5}}"));
    // Exactly the five minutes requested; the autonomy row then reads 00:05:00.
    rig.testFlagFor(5 * 60);
    EXPECT_EQ(rig.notifications->types(), QStringList{"testSuccess(5)"});
    EXPECT_EQ(rig.events->texts(), QStringList{"Teste bateria (5m) | Evento ok"});
    ASSERT_EQ(rig.autonomyRows->rows.size(), 1);
    EXPECT_EQ(rig.autonomyRows->rows[0].duration, QStringLiteral("00:05:00"));
}

TEST(TestTracking, ATestTheUpsNeverStartsEndsUnknownAndIsNotCountedAsAFailure)
{
    MediatorRig rig;
    rig.start();
    rig.execute(rig.actions.quickTest);
    // No flag is ever raised; within five seconds the test is given up as unknown, written as a
    // "Nenhum" row with no failure, and the mediator is freed.
    advanceSeconds(*rig.clock, 5);
    EXPECT_EQ(rig.notifications->types(), QStringList{"unknownTestResult(Teste bateria (10s))"});
    EXPECT_EQ(rig.events->texts(), QStringList{"Teste bateria (10s) | Nenhum"});
    EXPECT_EQ(rig.mediator->ongoingEvent(), nullptr);
}

TEST(TestTracking, ALostLinkIsWaitedForAndNeverJudgedOnMissingData)
{
    // The link drops for half a minute in the middle of a one-minute test and the test is still running after.
    {
        MediatorRig rig;
        rig.start();
        rig.actions.minutesTest->setMinutes(1);
        rig.execute(rig.actions.minutesTest);
        // Flag seen for 20 s, then reset leaves no reading for 30 s, and nothing is reported
        // during the gap; 15 more flag seconds afterwards, about 65 s in all, pass the one-minute
        // test.
        rig.status->latest = reading(StatusModel::kTestBit);
        advanceSeconds(*rig.clock, 20);
        rig.status->latest.reset();
        advanceSeconds(*rig.clock, 30);
        EXPECT_TRUE(rig.notifications->events.isEmpty());
        EXPECT_NE(rig.mediator->ongoingEvent(), nullptr);
        rig.testFlagFor(15);
        EXPECT_EQ(rig.notifications->types(), QStringList{"testSuccess(1)"});
    }
    // The quick test's end falls in the silence: success or failure cannot be told.
    {
        MediatorRig rig;
        rig.start();
        rig.execute(rig.actions.quickTest);
        rig.status->latest = reading(StatusModel::kTestBit);
        // Four flag seconds, then twenty without readings; the first reading afterwards shows the
        // flag clear, so the end lies somewhere in the gap.
        advanceSeconds(*rig.clock, 4);
        rig.status->latest.reset();
        advanceSeconds(*rig.clock, 20);
        rig.status->latest = reading();
        advanceSeconds(*rig.clock, 2);
        EXPECT_EQ(rig.notifications->types(), QStringList{"unknownTestResult(Teste bateria (10s))"});
        // An unknown result writes no autonomy row.
        EXPECT_TRUE(rig.autonomyRows->rows.isEmpty());
    }
    // The UPS stays away far beyond the test's length: given up as unknown, and the mediator is free again.
    {
        MediatorRig rig;
        rig.start();
        rig.execute(rig.actions.quickTest);
        rig.status->latest = reading(StatusModel::kTestBit);
        advanceSeconds(*rig.clock, 4);
        rig.status->latest.reset();
        // After four minutes of silence the mediator is still waiting; two more minutes exceed its
        // limit and the test is given up.
        advanceSeconds(*rig.clock, 4 * 60);
        EXPECT_TRUE(rig.notifications->events.isEmpty());
        advanceSeconds(*rig.clock, 2 * 60);
        EXPECT_EQ(rig.notifications->types(), QStringList{"unknownTestResult(Teste bateria (10s))"});
        EXPECT_EQ(rig.mediator->ongoingEvent(), nullptr);
    }
}

TEST(EventMediator, CancellingAMinutesTestRecordsItOnceAndForgetsTheKey)
{
    MediatorRig rig;
    rig.start();
    rig.actions.minutesTest->setMinutes(5);
    rig.execute(rig.actions.minutesTest);
    rig.status->latest = reading(StatusModel::kTestBit);
    advanceSeconds(*rig.clock, 60);
    // Cancelled one minute into the five-minute test while the flag is still up.
    rig.cancel();

    // The cancel command CT follows the start command.
    EXPECT_EQ(rig.brisko->sent, (QStringList{"T05", "CT"}));
    EXPECT_EQ(rig.events->texts(), QStringList{"Teste bateria (5m) | Evento cancelado"});
    EXPECT_EQ(rig.notifications->types(), QStringList{"testCanceled(5)"});
    EXPECT_FALSE(rig.ongoingKey().has_value());
    // Started, then cleared by the cancel itself.
    EXPECT_EQ(rig.stream.size(), 2);

    // The UPS clears its flag a moment later: nothing more is reported, no autonomy is recorded.
    rig.status->latest = reading();
    // The flag clearing after the cancel must not be judged as the test's end.
    advanceSeconds(*rig.clock, 5);
    EXPECT_EQ(rig.events->rows.size(), 1);
    EXPECT_EQ(rig.notifications->events.size(), 1);
    EXPECT_TRUE(rig.autonomyRows->rows.isEmpty());
    EXPECT_EQ(rig.stream.size(), 2);
}

TEST(EventMediator, ACancelledTestStillWindingDownDoesNotEndTheNextAction)
{
    MediatorRig rig;
    rig.start();
    rig.execute(rig.actions.quickTest);
    rig.status->latest = reading(StatusModel::kTestBit);
    advanceSeconds(*rig.clock, 3);
    rig.cancel();
    // The quick test is cancelled with its flag still set, and shutdownUPS becomes the ongoing
    // event.
    rig.execute(rig.actions.shutdownUPS); // tracked for one minute
    rig.status->latest = reading();
    // The cancelled test's flag clears now; that must not end shutdownUPS, which stays ongoing
    // until its minute has passed.
    advanceSeconds(*rig.clock, 5);
    EXPECT_EQ(rig.mediator->ongoingEvent(), rig.actions.shutdownUPS);
    advanceSeconds(*rig.clock, 60);
    EXPECT_EQ(rig.mediator->ongoingEvent(), nullptr);
    // The test's cancel notification first, then the shutdown's when its tracking ends.
    EXPECT_EQ(rig.notifications->types(), (QStringList{"quickTestCanceled", "shutdownUPS"}));
}

TEST(EventMediator, AnActionIsRefusedWhileAShutdownIsTrackedOrTheUpsTurnsOff)
{
    MediatorRig rig;
    rig.start();
    rig.execute(rig.actions.shutdownPC);
    // One minute by default, passed to the OS in seconds.
    EXPECT_EQ(rig.os->calls, QStringList{"shutdown 60"});
    EXPECT_EQ(rig.events->texts(), QStringList{"Desligar PC | Evento acionado"});

    // The tracked shutdownPC blocks the quick test: nothing is sent, a failure row is written, and
    // a blockedEvent notification carries the action's description with the clock's date and time.
    rig.execute(rig.actions.quickTest);
    EXPECT_TRUE(rig.brisko->sent.isEmpty());
    EXPECT_EQ(rig.events->texts().last(), QStringLiteral("Teste bateria (10s) | Evento não executado | failure"));
    ASSERT_EQ(rig.notifications->events.size(), 2);
    EXPECT_EQ(rig.notifications->events[1].type, EventType::blockedEvent);
    EXPECT_EQ(*rig.notifications->events[1].value,
              QStringLiteral("Teste bateria (10s) agendado para data 5/3/2025 e horário 08:30"));

    // The user cancels the computer shutdown.
    rig.cancel();
    // Cancelling the tracked shutdown aborts it at the OS.
    EXPECT_EQ(rig.os->calls, (QStringList{"shutdown 60", "abort"}));
    EXPECT_EQ(rig.events->texts().last(), QStringLiteral("Desligar PC | Evento cancelado"));
    EXPECT_EQ(rig.notifications->types().last(), QStringLiteral("shutdownCanceled(Desligar PC)"));
    EXPECT_EQ(rig.stream.size(), 2);
    advanceSeconds(*rig.clock, 3);
    // The cancel emitted nullptr once; later ticks do not emit it again.
    EXPECT_EQ(rig.stream.size(), 2); // none is reported once only

    // Nothing running, but the UPS is switching itself off.
    rig.status->latest = reading(StatusModel::kTurningOffBit);
    rig.execute(rig.actions.restartUPS);
    EXPECT_TRUE(rig.brisko->sent.isEmpty());
    EXPECT_EQ(rig.events->texts().last(), QStringLiteral("Reiniciar UPS | Evento não executado | failure"));

    // Cancelling with nothing running does nothing.
    const auto rows = rig.events->rows.size();
    rig.cancel();
    EXPECT_EQ(rig.events->rows.size(), rows);
}

TEST(EventMediator, ARestartIsTrackedForTwoMinutes)
{
    MediatorRig rig;
    rig.start();
    rig.execute(rig.actions.restartUPS);
    EXPECT_EQ(rig.brisko->sent, QStringList{"S01R0001"});
    // Still tracked at 119 s and ended at 121 s, so tracking lasts about two minutes; afterwards
    // the quick test is accepted again.
    advanceSeconds(*rig.clock, 119);
    EXPECT_EQ(rig.mediator->ongoingEvent(), rig.actions.restartUPS);
    advanceSeconds(*rig.clock, 2);
    EXPECT_EQ(rig.mediator->ongoingEvent(), nullptr);
    EXPECT_EQ(rig.stream.last(), nullptr);
    rig.execute(rig.actions.quickTest);
    EXPECT_EQ(rig.brisko->sent.last(), QStringLiteral("T"));
}

TEST(EventMediator, TheBeeperRunsAlwaysAndOnlyWhenItWouldChangeSomething)
{
    MediatorRig rig;
    rig.start();
    // Wanted on, already on (flag clear): nothing sent, nothing recorded.
    rig.actions.toggleBeep->setTargetState(true);
    rig.execute(rig.actions.toggleBeep);
    EXPECT_TRUE(rig.brisko->sent.isEmpty());
    EXPECT_TRUE(rig.events->rows.isEmpty());
    EXPECT_EQ(rig.actions.toggleBeep->targetState(), std::nullopt);

    // While a test runs, a beeper action asked for on with the beeper off: sent once and recorded.
    rig.execute(rig.actions.quickTest);
    // Disabled bit set and target on: the toggle command Q is sent once.
    rig.status->latest = reading(StatusModel::kTestBit | StatusModel::kBeeperDisabledBit);
    rig.actions.toggleBeep->setTargetState(true);
    rig.execute(rig.actions.toggleBeep);
    EXPECT_EQ(rig.brisko->sent, (QStringList{"T", "Q"}));
    EXPECT_EQ(rig.events->texts(), QStringList{"Bipe | Ativo"});

    // Without a target it always toggles.
    rig.status->latest = reading(StatusModel::kTestBit);
    rig.execute(rig.actions.toggleBeep);
    EXPECT_EQ(rig.brisko->sent.last(), QStringLiteral("Q"));
    EXPECT_EQ(rig.events->texts().last(), QStringLiteral("Bipe | Desativo"));
    EXPECT_TRUE(rig.notifications->events.isEmpty());
}

TEST(EventMediator, ATestRunningAtStartUpIsFollowedAgainWithoutResendingIt)
{
    for (bool stillRunning : {true, false}) {
        SCOPED_TRACE(stillRunning);
        MediatorRig rig;
        // Stores a ten-minute test begun four minutes before the rig clock's start, before the
        // mediator exists, so start() restores it.
        auto storing = rig.storage->set(
            EventMediator::kOngoingEventKey,
            QStringLiteral("{\"minutesTest\":{\"eventStart\":\"2025-03-05 08:26:00.000\",\"minutes\":10}}"));
        finish(std::move(storing));
        // The status reading at start decides whether the restored test is still running.
        rig.status->latest = reading(stillRunning ? StatusModel::kTestBit : 0);
        rig.start();

        // Restored without sending anything to the UPS, with its minute count read back from the
        // key.
        EXPECT_EQ(rig.mediator->ongoingEvent(), rig.actions.minutesTest);
        EXPECT_EQ(rig.actions.minutesTest->minutes(), 10);
        EXPECT_TRUE(rig.brisko->sent.isEmpty());
        if (stillRunning) {
            // Four minutes already elapsed plus six of flag reach ten minutes, and the autonomy
            // row records the full 00:10:00.
            rig.testFlagFor(6 * 60);
            EXPECT_EQ(rig.notifications->types(), QStringList{"testSuccess(10)"});
            EXPECT_EQ(rig.events->texts(), QStringList{"Teste bateria (10m) | Evento ok"});
            ASSERT_EQ(rig.autonomyRows->rows.size(), 1);
            EXPECT_EQ(rig.autonomyRows->rows[0].duration, QStringLiteral("00:10:00"));
        } else {
            // The flag is already clear, so the restored test ends as unknown.
            advanceSeconds(*rig.clock, 5);
            EXPECT_EQ(rig.notifications->types(), QStringList{"unknownTestResult(Teste bateria (10m))"});
            EXPECT_EQ(rig.events->texts(), QStringList{"Teste bateria (10m) | Nenhum"});
        }
        EXPECT_FALSE(rig.ongoingKey().has_value());
        EXPECT_TRUE(rig.brisko->sent.isEmpty());
    }
}

TEST(EventMediator, AnUnreadableStoredTestIsLeftAlone)
{
    MediatorRig rig;
    // The stored value for restartUPS is not an event start the mediator can read.
    auto storing = rig.storage->set(EventMediator::kOngoingEventKey, QStringLiteral("{\"restartUPS\":\"x\"}"));
    finish(std::move(storing));
    rig.start();
    EXPECT_EQ(rig.mediator->ongoingEvent(), nullptr);
    // The unreadable key is kept in storage rather than removed.
    EXPECT_TRUE(rig.ongoingKey().has_value());
}

TEST(UpsActions, CommandsAndTheirOrder)
{
    MediatorRig rig;
    // Actions are called directly, without the mediator, so nothing is blocked or tracked.
    rig.actions.minutesTest->setMinutes(15);
    finish(rig.actions.minutesTest->call());
    // The composite PC-and-UPS actions share shutdownPC, so its three minutes (180 s) apply to
    // them too.
    rig.actions.shutdownPC->setMinutes(3);
    finish(rig.actions.shutdownPC->call());
    // Cancelling this action sends C to the UPS and abort to the OS.
    finish(rig.actions.shutdownPCAndUPS->cancel());
    finish(rig.actions.shutdownPCAndUPS->call());
    finish(rig.actions.shutdownPCAndRestartUPS->call());
    EXPECT_EQ(rig.brisko->sent, (QStringList{"T15", "C", "S01", "S01R0001"}));
    EXPECT_EQ(rig.os->calls, (QStringList{"shutdown 180", "abort", "shutdown 180", "shutdown 180"}));
    EXPECT_EQ(rig.actions.minutesTest->description(), QStringLiteral("Teste bateria (15m)"));
    EXPECT_EQ(ShutdownTrackingService::periodSeconds(*rig.actions.shutdownPCAndUPS), 999'999);
}
