/*
 * Test doubles for the automation code. Each fake overrides one service interface and, instead of
 * reaching hardware, storage or the OS, either records what it is asked in a public list (sent,
 * rows, events, calls) or returns values the test assigned (latest, charge).
 * RecordingNotifications can also hold its calls pending through slowChannel. The free helpers
 * build in-memory storage, status readings and local times, and step a ManualClock one second at a
 * time while letting queued Qt work run.
 */
#pragma once

#include <QCoroFuture>

#include "core/data/services/autonomy_test/autonomy_test_database_services.h"
#include "core/data/services/battery_charge/battery_charge_service.h"
#include "core/data/services/brisko/brisko_service.h"
#include "core/data/services/events_and_failures/add_events_and_failures_to_database_service.h"
#include "core/data/services/get_status/get_status_service.h"
#include "core/data/services/local_storage/memory_secret_backend.h"
#include "core/data/services/local_storage/secure_storage.h"
#include "core/data/services/notifiers/notification_mediator.h"
#include "core/models/errors.h"
#include "core/platform/manual_clock.h"
#include "core/platform/os_shutdown.h"

#include <QCoreApplication>
#include <QStringList>

#include <chrono>

/** The UPS command set, answering nothing and writing down each command as it would go on the line. */
class FakeBrisko final : public BriskoService
{
public:
    [[nodiscard]] bool isConnected() const override { return true; }
    QCoro::Task<StatusModel> getStatus() override { co_return StatusModel{}; }
    QCoro::Task<std::optional<SpecsModel>> getSpecs() override { co_return std::nullopt; }
    void runTest(int minutes) override
    {
        /* The range check comes first, so a refused value records nothing. The count is
           zero-padded to two digits, so 5 becomes T05. */
        if (minutes < 1 || minutes > 99)
            throw InvalidArgumentError(QStringLiteral("minutes"), QStringLiteral("1 to 99"));
        sent << QStringLiteral("T%1").arg(minutes, 2, 10, QLatin1Char('0'));
    }
    void runQuickTest() override { sent << QStringLiteral("T"); }
    void runLowBatteryTest() override { sent << QStringLiteral("TL"); }
    void shutdown(double minutes) override { sent << QStringLiteral("S") + delay(minutes); }
    void restart(double shutdownMinutes, double restoreMinutes) override
    {
        /* The restore time is truncated, not rounded, and padded to four digits, so restart(0.5,
           3) records S.5R0003. */
        sent << QStringLiteral("S") + delay(shutdownMinutes)
                + QStringLiteral("R%1").arg(static_cast<int>(restoreMinutes), 4, 10, QLatin1Char('0'));
    }
    void cancelShutdown() override { sent << QStringLiteral("C"); }
    void cancelTest() override { sent << QStringLiteral("CT"); }
    void toggleBeep() override { sent << QStringLiteral("Q"); }

    /* Below one minute the delay is rounded tenths after a dot, so 0.25 gives 2.5 + 0.5 = 3, which
       is ".3". From one minute up it is rounded whole minutes in two digits, so 1.6 gives "02". */
    static QString delay(double minutes)
    {
        if (minutes < 1)
            return QStringLiteral(".%1").arg(static_cast<int>(minutes * 10 + 0.5));
        return QStringLiteral("%1").arg(static_cast<int>(minutes + 0.5), 2, 10, QLatin1Char('0'));
    }

    QStringList sent;
};

/** The status poll: the test publishes readings and sets the latest one. */
class FakeStatus final : public GetStatusService
{
public:
    [[nodiscard]] std::optional<StatusModel> latestStatus() const override { return latest; }
    void close() override {}
    void publish(const std::optional<StatusModel> &status)
    {
        latest = status;
        /* latest is set before the signal, so a slot that calls latestStatus sees the new reading. */
        emit statusPublished(status);
    }

    std::optional<StatusModel> latest;
};

class FakeBattery final : public BatteryChargeService
{
public:
    [[nodiscard]] std::optional<double> value() const override { return charge; }
    /* Both accessors return the same charge, so the previous and current values never differ. */
    [[nodiscard]] std::optional<double> previousValue() const override { return charge; }
    std::optional<double> charge;
};

class RecordingEventsTable final : public AddEventsAndFailuresToDatabaseService
{
public:
    QCoro::Task<EventsAndFailuresModel> call(EventsAndFailuresModel model) override
    {
        /* A failing write throws before storing, so no row is added and the next id still follows
           the row count. */
        if (failWrites)
            throw IoError(QStringLiteral("disk full"));
        /* Ids start at 1: the first stored row gets 1, the second 2. */
        model.id = static_cast<qint64>(rows.size() + 1);
        rows << model;
        co_return model;
    }
    [[nodiscard]] QStringList texts() const
    {
        QStringList out;
        /* Each row reads "event | alert", with " | failure" appended only for failures. */
        for (const auto &row : rows)
            out << row.eventDescription + QStringLiteral(" | ") + row.alertDescription
                    + (row.isFailure ? QStringLiteral(" | failure") : QString());
        return out;
    }
    QList<EventsAndFailuresModel> rows;
    bool failWrites = false;
};

class RecordingAutonomyTable final : public AddAutonomyTestToDatabaseService
{
public:
    QCoro::Task<AutonomyTestModel> call(AutonomyTestModel model) override
    {
        model.id = static_cast<qint64>(rows.size() + 1);
        rows << model;
        co_return model;
    }
    QList<AutonomyTestModel> rows;
};

/** The notification mediator with no channel: it writes down each event it is handed. */
class RecordingNotifications final : public NotificationMediator
{
public:
    RecordingNotifications() : NotificationMediator(nullptr, nullptr, nullptr, {}, std::make_shared<AppNotifier>()) {}
    QCoro::Task<> call(Event event) override
    {
        /* The event is recorded before any wait, so a test sees it even while the call is still
           pending. */
        events << event;
        if (!slowChannel.isFinished())
            co_await slowChannel;
    }
    [[nodiscard]] QStringList types() const
    {
        QStringList out;
        for (const Event &e : events)
            out << EventTypes::name(e.type) + (e.value ? QStringLiteral("(") + *e.value + QStringLiteral(")") : QString());
        return out;
    }
    QList<Event> events;
    /** While unfinished, every call stays pending, as behind a slow channel. */
    QFuture<void> slowChannel;
};

class FakeOsShutdown final : public OsShutdown
{
public:
    QCoro::Task<> shutdownAfter(int seconds) override
    {
        /* Only the requested seconds are recorded; nothing is scheduled. */
        calls << QStringLiteral("shutdown %1").arg(seconds);
        co_return;
    }
    QCoro::Task<> abort() override
    {
        calls << QStringLiteral("abort");
        co_return;
    }
    QStringList calls;
};

[[nodiscard]] inline std::shared_ptr<LocalStorage> memoryStorage()
{
    /* Secure storage over an in-memory secret backend, so each call gives a fresh, separate store. */
    return std::make_shared<SecureStorage>(std::make_shared<MemorySecretBackend>());
}

/** Lets posted work (storage answers, queued signals) run. */
inline void drain()
{
    /* Several rounds, so work posted while earlier posted work was handled also gets its turn. */
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

/** Moves virtual time on one second at a time, letting posted work run between the seconds. */
inline void advanceSeconds(ManualClock &clock, int seconds)
{
    for (int i = 0; i < seconds; ++i) {
        /* One-second steps let anything waiting on the clock see each second, with the work it
           posts run before the next one. */
        clock.advance(std::chrono::seconds(1));
        drain();
    }
}

/** A status reading with the given flags, 220 V in and out, 30 % load, 60 Hz, 30 °C. */
[[nodiscard]] inline StatusModel reading(int flags = 0, int load = 30, double temperature = 30, double input = 220)
{
    /* Output voltage, frequency and battery voltage are fixed, so only flags, load, temperature
       and input vary between readings. */
    StatusModel s;
    s.inputVoltage = input;
    s.outputVoltage = 220;
    s.power = load;
    s.frequency = 60;
    s.batteryVoltage = 13.5;
    s.temperature = temperature;
    s.status = flags;
    return s;
}

[[nodiscard]] inline QDateTime localTime(int year, int month, int day, int hour, int minute, int second = 0)
{
    /* Qt::LocalTime uses the machine's zone, so the same arguments can name different instants on
       machines in different zones. */
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}
