#include "automation_fakes.h"

#include "core/data/services/events_and_failures/events_and_failures_observer_service.h"
#include "core/data/services/run_event/shutdown_events.h"
#include "core/data/services/shutdown/shutdown_observer_service.h"
#include "core/data/services/shutdown/shutdown_settings_storage.h"

#include "support/finish.h"

#include <QPromise>

#include <gtest/gtest.h>

namespace {

struct DetectionRig {
    std::shared_ptr<FakeStatus> status = std::make_shared<FakeStatus>();
    std::shared_ptr<FakeBattery> battery = std::make_shared<FakeBattery>();
    std::shared_ptr<RecordingEventsTable> events = std::make_shared<RecordingEventsTable>();
    std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
    EventsAndFailuresObserverService observer{events, status, battery, notifications};

    DetectionRig() { battery->charge = 80; }
    void publish(const StatusModel &s)
    {
        status->publish(s);
        drain();
    }
};

} // namespace

TEST(EventsAndFailuresObserver, AGridFailureAndItsEndWriteExactlyTwoGridRows)
{
    DetectionRig rig;
    rig.publish(reading());
    for (int i = 0; i < 10; ++i)
        rig.publish(reading(StatusModel::kGridFailureBit, 30, 30, 0));
    rig.publish(reading());
    rig.publish(reading());
    // Without the stabilizer flag a grid failure also makes the input voltage critical: it is its own kind.
    EXPECT_EQ(rig.events->texts(),
              (QStringList{QString::fromUtf8("Atualização em tempo real | Tensão de entrada (0VAC) | failure"),
                           QString::fromUtf8("Atualização em tempo real | Falha na rede elétrica | failure"),
                           QString::fromUtf8("Atualização em tempo real | Rede elétrica reestabelecida")}));
    EXPECT_EQ(rig.notifications->types(), (QStringList{"inputVoltage(0)", "gridFailure(true)", "gridReestablished"}));
    EXPECT_TRUE(rig.observer.activeEvents().isEmpty());
}

TEST(EventsAndFailuresObserver, ASlowChannelHoldsBackNoRowNorTheNextAlert)
{
    DetectionRig rig;
    QPromise<void> mailServer; // never answers
    mailServer.start();
    rig.notifications->slowChannel = mailServer.future();
    rig.publish(reading());
    rig.publish(reading(StatusModel::kGridFailureBit, 30, 30, 0));
    EXPECT_EQ(rig.events->rows.size(), 2);
    EXPECT_EQ(rig.notifications->types(), (QStringList{"inputVoltage(0)", "gridFailure(true)"}));
    rig.publish(reading());
    EXPECT_EQ(rig.events->rows.size(), 3);
    EXPECT_EQ(rig.notifications->types().last(), QStringLiteral("gridReestablished"));
    mailServer.finish();
    drain();
}

TEST(EventsAndFailuresObserver, TemperatureIsReportedOnceUntilItHasBeenNormal)
{
    DetectionRig rig;
    for (double t : {96.0, 80.0, 97.0})
        rig.publish(reading(0, 30, t));
    EXPECT_EQ(rig.events->texts(), QStringList{QString::fromUtf8("Atualização em tempo real | Temperatura (96C°) | failure")});
    for (double t : {70.0, 96.0})
        rig.publish(reading(0, 30, t));
    EXPECT_EQ(rig.events->rows.size(), 2);
    EXPECT_EQ(rig.notifications->types(), (QStringList{"temperature(96)", "temperature(96)"}));
    EXPECT_EQ(rig.observer.activeEvents(), QList<EventType>{EventType::temperature});
}

TEST(EventsAndFailuresObserver, OverloadRaisesPowerThenOverloadAndTheirEndIsSilent)
{
    DetectionRig rig;
    rig.publish(reading(StatusModel::kTurningOffBit, 120));
    EXPECT_EQ(rig.notifications->types(), (QStringList{"power(120)", "overload(true)"}));
    EXPECT_EQ(rig.events->rows[0].alertDescription, QString::fromUtf8("Potência de saída (120%)"));
    EXPECT_EQ(rig.events->rows[1].alertDescription, QStringLiteral("Sobrecarga"));
    rig.publish(reading(0, 30));
    EXPECT_EQ(rig.events->rows.size(), 2);
    EXPECT_TRUE(rig.observer.activeEvents().isEmpty());
}

TEST(EventsAndFailuresObserver, NothingIsReportedBeforeTheFirstChargeEstimateNorForAMissingStatus)
{
    DetectionRig rig;
    rig.battery->charge.reset();
    rig.publish(reading(StatusModel::kGridFailureBit | StatusModel::kFailureBit, 120, 99, 0));
    rig.status->publish(std::nullopt);
    EXPECT_TRUE(rig.events->rows.isEmpty());
    EXPECT_TRUE(rig.notifications->events.isEmpty());
    // A failing write does not keep the later kinds of the same status from being reported.
    rig.battery->charge = 80;
    rig.events->failWrites = true;
    rig.publish(reading(StatusModel::kFailureBit, 30, 99));
    EXPECT_EQ(rig.observer.activeEvents(), (QList<EventType>{EventType::temperature, EventType::criticalFailure}));
}

namespace {

struct ShutdownRig {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(localTime(2025, 3, 5, 8, 30));
    std::shared_ptr<FakeStatus> status = std::make_shared<FakeStatus>();
    std::shared_ptr<FakeBrisko> brisko = std::make_shared<FakeBrisko>();
    std::shared_ptr<FakeOsShutdown> os = std::make_shared<FakeOsShutdown>();
    std::shared_ptr<RecordingEventsTable> events = std::make_shared<RecordingEventsTable>();
    std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
    std::shared_ptr<LocalStorage> storage = memoryStorage();
    std::shared_ptr<ShutdownPCEvent> shutdownPC = std::make_shared<ShutdownPCEvent>(os);
    std::shared_ptr<ShutdownUPSEvent> shutdownUPS = std::make_shared<ShutdownUPSEvent>(os, brisko);
    std::unique_ptr<ShutdownObserverService> service;
    QList<bool> progress;

    void save(ShutdownEntity settings)
    {
        SaveSettingsToLocalStorage saver(storage);
        EXPECT_TRUE(finish(saver.call(settings)));
        drain();
    }
    void start()
    {
        service = std::make_unique<ShutdownObserverService>(status, storage, shutdownUPS, shutdownPC, events,
                                                            notifications, clock);
        QObject::connect(service.get(), &ShutdownObserverService::inProgressChanged, service.get(),
                         [this](bool on) { progress << on; });
        drain();
    }
    void publish(const StatusModel &s)
    {
        status->publish(s);
        drain();
    }
    static StatusModel onBattery() { return reading(StatusModel::kGridFailureBit, 30, 30, 0); }
};

} // namespace

TEST(AutomaticShutdown, DefaultsCountDownAnnounceAndSwitchTheUpsOff)
{
    ShutdownRig rig;
    rig.save({true, std::nullopt, std::nullopt, std::nullopt});
    rig.start();
    rig.publish(ShutdownRig::onBattery());
    EXPECT_TRUE(rig.service->inProgress());
    EXPECT_EQ(rig.events->texts(), QStringList{"Shutdown | Shutdown iniciado"});
    EXPECT_EQ(rig.os->calls, QStringList{"shutdown 60"});
    rig.publish(ShutdownRig::onBattery()); // a second status starts nothing more

    advanceSeconds(*rig.clock, 29);
    EXPECT_TRUE(rig.notifications->events.isEmpty());
    advanceSeconds(*rig.clock, 1);
    EXPECT_EQ(rig.notifications->types(), QStringList{"shutdownInitiated(0:30)"});
    advanceSeconds(*rig.clock, 29);
    EXPECT_TRUE(rig.brisko->sent.isEmpty());
    advanceSeconds(*rig.clock, 1);
    EXPECT_EQ(rig.brisko->sent, QStringList{"S01"});
    EXPECT_EQ(rig.os->calls, QStringList{"shutdown 60"});
    EXPECT_EQ(rig.progress, QList<bool>{true});
}

TEST(AutomaticShutdown, TheGridReturningCallsEverythingOff)
{
    ShutdownRig rig;
    rig.save({true, 1, 1, 30});
    rig.start();
    rig.publish(ShutdownRig::onBattery());
    advanceSeconds(*rig.clock, 20);
    rig.publish(reading());
    EXPECT_EQ(rig.os->calls, (QStringList{"shutdown 60", "abort"}));
    EXPECT_EQ(rig.events->texts(), (QStringList{"Shutdown | Shutdown iniciado", QString::fromUtf8("Shutdown | Shutdown não executado")}));
    EXPECT_EQ(rig.notifications->types(), QStringList{"shutdownSuspended"});
    advanceSeconds(*rig.clock, 60);
    EXPECT_EQ(rig.notifications->types(), QStringList{"shutdownSuspended"});
    EXPECT_TRUE(rig.brisko->sent.isEmpty());
    EXPECT_EQ(rig.progress, (QList<bool>{true, false}));
    EXPECT_FALSE(rig.service->suppressed());
}

TEST(AutomaticShutdown, ABatteryTestNeverStartsACountdownAndCallsOffARunningOne)
{
    ShutdownRig rig;
    rig.save({true, 2, 1, 30});
    rig.start();
    rig.publish(reading(StatusModel::kTestBit));
    EXPECT_FALSE(rig.service->inProgress());
    rig.publish(ShutdownRig::onBattery());
    EXPECT_EQ(rig.os->calls, QStringList{"shutdown 120"});
    rig.publish(reading(StatusModel::kTestBit | StatusModel::kGridFailureBit, 30, 30, 0));
    EXPECT_FALSE(rig.service->inProgress());
    EXPECT_EQ(rig.notifications->types(), QStringList{"shutdownSuspended"});
}

TEST(AutomaticShutdown, AfterTheUsersCancelNothingStartsUntilTheGridHasBeenBack)
{
    ShutdownRig rig;
    rig.save({true, 5, 2, 10});
    rig.start();
    rig.publish(ShutdownRig::onBattery());
    advanceSeconds(*rig.clock, 10);
    EXPECT_EQ(rig.notifications->types(), QStringList{"shutdownInitiated(4:50)"});
    rig.service->cancel();
    drain();
    EXPECT_EQ(rig.os->calls, (QStringList{"shutdown 300", "abort"}));
    EXPECT_EQ(rig.events->rows.size(), 1); // the user's cancel is neither recorded nor announced
    rig.publish(ShutdownRig::onBattery());
    advanceSeconds(*rig.clock, 600);
    EXPECT_EQ(rig.os->calls.size(), 2);
    EXPECT_TRUE(rig.brisko->sent.isEmpty());

    // Settings saved meanwhile apply to the next countdown.
    rig.save({true, 3, 4, 30});
    rig.publish(reading());
    EXPECT_EQ(rig.events->rows.size(), 1);
    rig.publish(ShutdownRig::onBattery());
    EXPECT_EQ(rig.os->calls.last(), QStringLiteral("shutdown 180"));
    advanceSeconds(*rig.clock, 180);
    EXPECT_EQ(rig.brisko->sent, QStringList{"S04"});
}

TEST(AutomaticShutdown, SavingSettingsDuringACountdownDoesNotRestartIt)
{
    ShutdownRig rig;
    rig.save({true, 1, 1, 30});
    rig.start();
    rig.publish(ShutdownRig::onBattery());
    advanceSeconds(*rig.clock, 10);
    rig.save({true, 5, 3, 30});
    rig.publish(ShutdownRig::onBattery());
    advanceSeconds(*rig.clock, 50);
    EXPECT_EQ(rig.os->calls, QStringList{"shutdown 60"});
    EXPECT_EQ(rig.brisko->sent, QStringList{"S01"});

    // Disabling stops new countdowns but not the running one.
    rig.save({false, 1, 1, 30});
    EXPECT_TRUE(rig.service->inProgress());
}

TEST(AutomaticShutdown, AFailingRecordNeverHoldsBackTheShutdown)
{
    ShutdownRig rig;
    rig.save({true, 1, 1, 30});
    rig.start();
    rig.events->failWrites = true;
    rig.publish(ShutdownRig::onBattery());
    EXPECT_EQ(rig.os->calls, QStringList{"shutdown 60"});
    advanceSeconds(*rig.clock, 60);
    EXPECT_EQ(rig.brisko->sent, QStringList{"S01"});
}

TEST(AutomaticShutdown, DisabledOrMissingSettings)
{
    ShutdownRig rig;
    rig.start();
    rig.publish(ShutdownRig::onBattery());
    EXPECT_FALSE(rig.service->inProgress());
    EXPECT_TRUE(rig.os->calls.isEmpty());

    LoadSettingsFromLocalStorage loader(rig.storage);
    EXPECT_EQ(finish(loader.call()), (ShutdownEntity{}));
    rig.save({true, 2, 3, 40});
    EXPECT_EQ(finish(loader.call()), (ShutdownEntity{true, 2, 3, 40}));
    EXPECT_EQ(ShutdownEntity::empty(), (ShutdownEntity{false, 0, 0, 0}));
    EXPECT_EQ(ShutdownObserverService::remainingTimeText(245), QStringLiteral("4:5"));
}
